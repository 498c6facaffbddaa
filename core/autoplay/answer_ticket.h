// The scratch ticket's answerer (see answer_ticket.cpp).
#pragma once

#include <memory>

#include "core/autoplay/window_answerer.h"

namespace autoplay {

std::unique_ptr<WindowAnswerer> MakeTicketAnswerer();

}  // namespace autoplay

// Chips of the chip exchange, in two steps so a gift is never lost nor paid
// twice: Credit adds them to the record (the caller saves, with the mark that
// says they were given) and counts them for the run's stats; Announce raises
// "OnGetPieces" once the window that shows them is done.
#pragma once

namespace chips {

// `amount` chips of prize `prize` (0..8) into the record, not saved; a bad prize or amount is logged and adds nothing.
bool Credit(int prize, int amount);
void Announce(int prize, int amount);

}  // namespace chips

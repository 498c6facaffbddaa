// Every text the level-cycle windows show goes through WindowText, keyed, so
// the word table can take them over in one place; until then the English
// text is shown. The keys and their English texts are listed in
// assets/i18n/pending_window_texts.csv.
//
//   label->setText(WindowText("lvdone_claim", "Claim"));
#pragma once

#include <string>

inline std::string WindowText(const char* key, const char* english) {
    (void)key;
    return english;
}

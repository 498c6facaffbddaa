// The two documents the loading screen and the settings window offer: the
// privacy policy and the terms of use. Their addresses are the settings
// "docs.privacy_url" and "docs.terms_url"; they open through the platform's
// opener (http and https only, an argument vector, nothing launched headless).
#pragma once

enum class Document { Privacy, Terms };

// Opens the document's address; an unset address is logged and opens nothing.
// True when the opener took it.
bool OpenDocument(Document which);

/*
 * Turns the choice of document into a settings key, reads the address stored under it and passes
 * back the platform opener's answer for it.
 */
#include "ui/general/document_links.h"

#include <string>

#include "engine/base/log.h"
#include "engine/platform/services.h"
#include "engine/platform/settings.h"

bool OpenDocument(Document which) {
    const char* key = which == Document::Privacy ? "docs.privacy_url" : "docs.terms_url";
    const std::string url = eng::Settings::shared().getString(key);
    if (url.empty()) {
        eng::log::warnf("Documents", "{} is not set; nothing to open", key);
        return false;
    }
    return eng::platform::openUrl(url);
}

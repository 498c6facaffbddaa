// Clips by resource path ("audio/se/put"), read through the resource store, decoded once
// and kept: repeated plays never reload. A path that cannot be loaded is reported once
// and then answers null. Changing the resource store's asset root starts the cache afresh.
#pragma once

#include <string>

#include "engine/audio/clip.h"

namespace eng::audio {

// The clip at a resource path, the ".wav" extension optional. Null when missing or bad.
ClipPtr loadClip(const std::string& resourcePath);
// Decodes a WAV file from the file system, uncached. Null (and an error logged) on failure.
ClipPtr loadClipFile(const std::string& filePath);
// Forgets every cached clip and every reported failure.
void clearClipCache();

}  // namespace eng::audio

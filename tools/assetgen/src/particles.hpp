/*
 * Builds the burst's emitter settings as text and writes text out.
 */
#pragma once
#include <string>

namespace art {
std::string hearts_plist();
// Returns false if opening, writing or closing fails; closing counts because buffered bytes may
// only reach the disk then. An existing file is replaced, and the bytes go out untranslated.
bool write_text(const std::string& path, const std::string& text);
}

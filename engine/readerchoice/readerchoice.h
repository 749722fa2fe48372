#pragma once

#include "engine/word/wordautomation.h"

#include <QString>

#include <memory>
#include <optional>

namespace inkwright {

// The readers a user can choose (setting `Engine`, option --engine).
enum class WordEngine { Automatic, Native, LibreOffice };

// "auto", "native" or "libreoffice", in any letter case; nothing for another name.
std::optional<WordEngine> ParseWordEngine(const QString& name);

// The word processor of `engine`. LibreOffice, when chosen but not installed (or not built in),
// fails to start with a message that says so; the automatic choice then reads natively.
std::unique_ptr<WordAutomation> CreateWordAutomation(WordEngine engine);

} // namespace inkwright

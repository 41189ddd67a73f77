#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tovu {

// Lower-cases Latin, Latin-1, Latin Extended-A and Cyrillic (with the Kazakh
// letters) so searches match whatever case the user typed.
std::string toLowerUtf8(std::string_view s);
std::string trim(std::string_view s);
std::vector<std::string> split(std::string_view s, char sep);
std::string percentDecode(std::string_view s, bool plusAsSpace);
std::string percentEncode(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
// Strict decimal integer (optional sign), no trailing garbage.
bool parseInt(std::string_view s, long long& out);

}  // namespace tovu

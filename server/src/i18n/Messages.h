#pragma once
#include <string>
#include <vector>

namespace tovu::i18n {

// A message to translate later, in the language of the request that receives it.
struct Text {
    std::string key;
    std::vector<std::string> args;
};

// "ru", "en" or "kk" from an Accept-Language header; Russian when none fits.
std::string pickLanguage(const std::string& acceptLanguage);
// The text of `key` in `lang` ("{0}", "{1}"... replaced by args); Russian fallback.
std::string translate(const std::string& lang, const Text& text);

}  // namespace tovu::i18n

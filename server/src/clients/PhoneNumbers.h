#pragma once
#include <optional>
#include <string>

namespace tovu::clients {

// Phone numbers as clients are stored: international form, "+" and digits.
class PhoneNumbers {
public:
    // The number in international form when it is a valid number by its
    // country's rules; a number without a country code is read as one of
    // `defaultRegion` (a two-letter country code, such as "KZ").
    static std::optional<std::string> normalise(const std::string& text, const std::string& defaultRegion);
};

}  // namespace tovu::clients

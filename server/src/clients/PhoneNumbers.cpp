/*
 * Turns free-form phone text into E.164 form with libphonenumber's shared instance, giving nullopt
 * when the text fails to parse or is not a valid number for its region.
 */
#include "clients/PhoneNumbers.h"

#include <phonenumbers/phonenumberutil.h>

namespace tovu::clients {

std::optional<std::string> PhoneNumbers::normalise(const std::string& text, const std::string& defaultRegion) {
    using ::i18n::phonenumbers::PhoneNumber;
    using ::i18n::phonenumbers::PhoneNumberUtil;
    const auto* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // An empty default region falls back to "KZ", so a number written without a country code is
    // read as a Kazakh one.
    if (util->Parse(text, defaultRegion.empty() ? "KZ" : defaultRegion, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    if (!util->IsValidNumber(number)) return std::nullopt;
    std::string out;
    util->Format(number, PhoneNumberUtil::E164, &out);
    return out;
}

}  // namespace tovu::clients

/*
 * Maps message keys to texts in Russian, English and Kazakh, and turns a Text (a key plus
 * arguments) into a finished string for one language. pickLanguage reduces an Accept-Language
 * header to one of the three codes. translate looks the key up in a table that is built once on
 * first use, picks the column for that code and fills the numbered "{n}" markers with the
 * arguments. Unknown keys and unknown language codes degrade instead of failing: the key itself or
 * the Russian text is returned.
 */
#include "i18n/Messages.h"

#include <unordered_map>

#include "common/Text.h"

namespace tovu::i18n {
namespace {

// One row of the table, holding the same message in the three supported languages. The fields
// point at string literals, so they live for the whole program and the table owns no string
// memory. translate copies the chosen text into a std::string before substituting.
struct Entry {
    // Russian text. translate also uses it for any language code other than exactly "en" or "kk".
    const char* ru;
    // English text, chosen only when the language code is exactly "en".
    const char* en;
    // Kazakh text, chosen only when the language code is exactly "kk".
    const char* kk;
};

// Returns the table by reference. It is a function-local static, so it is built on the first call,
// and C++ runs that construction once even when several threads arrive together. Nothing modifies
// it afterwards, so concurrent translate calls only read it.
const std::unordered_map<std::string, Entry>& table() {
    // Keys are the identifiers callers put in Text::key. Texts may contain "{0}", "{1}" and so on,
    // which translate replaces with Text::args by index. An entry needs the same markers in all
    // three languages; otherwise one language shows a raw marker or silently drops an argument.
    static const std::unordered_map<std::string, Entry> t = {
        {"not_found", {"Не найдено.", "Not found.", "Табылмады."}},
        {"method_not_allowed", {"Метод «{0}» не разрешён.", "Method \"{0}\" not allowed.", "«{0}» әдісіне рұқсат жоқ."}},
        // The client recognises a page past the end by this exact text, whatever the language.
        {"invalid_page", {"Неправильная страница", "Неправильная страница", "Неправильная страница"}},
        {"malformed_json", {"Некорректный JSON в теле запроса.", "JSON parse error in the request body.",
                            "Сұрау денесіндегі JSON қате."}},
        {"body_not_object", {"Тело запроса должно быть объектом JSON.", "The request body must be a JSON object.",
                             "Сұрау денесі JSON нысаны болуы керек."}},
        {"unsupported_media", {"Неподдерживаемый тип содержимого «{0}».", "Unsupported media type \"{0}\".",
                               "«{0}» мазмұн түріне қолдау жоқ."}},
        {"payload_too_large", {"Размер загружаемого файла превышает 25 МБ", "Uploaded files exceed 25 MB",
                               "Жүктелетін файл өлшемі 25 МБ-тан асады"}},
        {"malformed_request", {"Некорректный HTTP-запрос.", "Malformed HTTP request.", "HTTP сұрауы қате."}},
        {"headers_too_large", {"Слишком большие заголовки запроса.", "Request headers are too large.",
                               "Сұрау тақырыптары тым үлкен."}},
        {"invalid_encoding", {"Запрос содержит текст не в кодировке UTF-8.", "The request contains text that is not UTF-8.",
                              "Сұрауда UTF-8 емес мәтін бар."}},
        {"malformed_multipart", {"Некорректные данные формы.", "Malformed form data.", "Пішін деректері қате."}},
        {"required", {"Обязательное поле.", "This field is required.", "Бұл өріс міндетті."}},
        {"not_null", {"Это поле не может быть пустым.", "This field may not be null.", "Бұл өріс бос болмауы керек."}},
        {"blank", {"Это поле не может быть пустым.", "This field may not be blank.", "Бұл өріс бос болмауы керек."}},
        {"invalid_integer", {"Введите целое число.", "A valid integer is required.", "Бүтін сан енгізіңіз."}},
        {"invalid_number", {"Введите число.", "A valid number is required.", "Сан енгізіңіз."}},
        {"max_whole_digits", {"Не более {0} цифр до запятой.", "Ensure that there are no more than {0} digits before the decimal point.",
                              "Үтірге дейін {0} цифрдан аспауы керек."}},
        {"invalid_bool", {"Требуется логическое значение.", "Must be a valid boolean.", "Логикалық мән қажет."}},
        {"invalid_datetime", {"Неправильный формат даты и времени.", "Datetime has wrong format.",
                              "Күн мен уақыт пішімі қате."}},
        {"invalid_date", {"Неправильный формат даты, используйте ГГГГ-ММ-ДД.",
                          "Date has wrong format. Use YYYY-MM-DD.", "Күн пішімі қате, ЖЖЖЖ-АА-КК қолданыңыз."}},
        {"invalid_string", {"Ожидалась строка.", "Not a valid string.", "Жол күтілген."}},
        {"invalid_list", {"Ожидался список.", "Expected a list of items.", "Тізім күтілген."}},
        {"invalid_object", {"Ожидался объект.", "Expected an object.", "Нысан күтілген."}},
        {"too_many_rows", {"Не более {0} строк в одном запросе.", "No more than {0} rows in one request.",
                           "Бір сұрауда {0} жолдан аспауы керек."}},
        {"too_long", {"Не более {0} символов.", "Ensure this field has no more than {0} characters.",
                      "{0} таңбадан аспауы керек."}},
        {"invalid_choice", {"Значения «{0}» нет среди допустимых вариантов.", "\"{0}\" is not a valid choice.",
                            "«{0}» рұқсат етілген мәндер қатарында жоқ."}},
        {"invalid_pk", {"Недопустимый первичный ключ «{0}» — объект не существует.",
                        "Invalid pk \"{0}\" - object does not exist.", "«{0}» кілті жарамсыз — нысан жоқ."}},
        {"unknown_filter", {"Фильтр по неизвестному полю: {0}", "Filter on an unknown field: {0}",
                            "Белгісіз өріс бойынша сүзгі: {0}"}},
        {"filter_not_found", {"Сохранённый фильтр «{0}» не найден", "Saved filter \"{0}\" not found",
                              "«{0}» сақталған сүзгісі табылмады"}},
        {"unknown_lookup", {"Неподдерживаемое условие фильтра: {0}", "Unsupported filter lookup: {0}",
                            "Сүзгінің қолдау көрсетілмейтін шарты: {0}"}},
        {"invalid_filter_value", {"Неверное значение фильтра {0}", "Invalid value for filter {0}",
                                  "{0} сүзгісінің мәні қате"}},
        {"unknown_ordering", {"Сортировка по полю {0} недоступна", "Cannot order by field: {0}",
                              "{0} өрісі бойынша сұрыптау мүмкін емес"}},
        // Ends in the number of seconds: the client reads its wait from the trailing digits.
        {"throttled", {"Слишком много запросов. Подождите, секунд: {0}", "Too many requests. Seconds to wait: {0}",
                       "Сұраулар тым көп. Күту керек, секунд: {0}"}},
        {"not_authenticated", {"Учётные данные не были предоставлены.",
                               "Authentication credentials were not provided.", "Тіркелгі деректері берілмеді."}},
        {"token_not_valid", {"Токен недействителен или просрочен", "Token is invalid or expired",
                             "Токен жарамсыз немесе мерзімі өткен"}},
        {"user_not_found", {"Пользователь не найден", "User not found", "Пайдаланушы табылмады"}},
        {"login_failed", {"Не найдено активной учётной записи с указанными данными",
                          "No active account found with the given credentials",
                          "Көрсетілген деректермен белсенді тіркелгі табылмады"}},
        {"tenant_required", {"Выберите компанию", "A company must be selected", "Компанияны таңдаңыз"}},
        {"tenant_forbidden", {"Нет доступа к этой компании", "You do not have access to this company",
                              "Бұл компанияға қолжетімділік жоқ"}},
        {"permission_denied", {"У вас недостаточно прав для выполнения данного действия.",
                               "You do not have permission to perform this action.",
                               "Бұл әрекетті орындауға құқығыңыз жеткіліксіз."}},
        {"user_exists", {"Пользователь с таким e-mail уже существует", "A user with this e-mail already exists",
                         "Мұндай e-mail бар пайдаланушы бұрыннан бар"}},
        {"already_member", {"Пользователь уже состоит в компании", "The user already belongs to the company",
                            "Пайдаланушы компанияда бұрыннан бар"}},
        {"invalid_email", {"Введите правильный адрес электронной почты.", "Enter a valid email address.",
                           "Дұрыс электрондық пошта мекенжайын енгізіңіз."}},
        {"password_short", {"Пароль должен содержать не менее 8 символов.", "Password must be at least 8 characters.",
                            "Құпиясөз кемінде 8 таңбадан тұруы керек."}},
        {"password_wrong", {"Неверный пароль", "Wrong password", "Құпиясөз қате"}},
        {"invalid_code", {"Неверный код", "Invalid code", "Код қате"}},
        {"code_expired", {"Код истёк, запросите новый", "The code has expired, request a new one",
                          "Кодтың мерзімі өтті, жаңасын сұраңыз"}},
        {"code_attempts", {"Слишком много попыток, запросите новый код", "Too many attempts, request a new code",
                           "Әрекеттер тым көп, жаңа код сұраңыз"}},
        {"consent_required", {"Необходимо согласие с условиями", "Consent to the terms is required",
                              "Шарттармен келісу қажет"}},
        {"reset_token_invalid", {"Ссылка для сброса пароля недействительна или устарела",
                                 "The password reset token is invalid or expired",
                                 "Құпиясөзді қалпына келтіру токені жарамсыз немесе ескірген"}},
        {"reset_sent", {"Если такой e-mail зарегистрирован, мы отправили на него код",
                        "If this e-mail is registered, a code has been sent to it",
                        "Бұл e-mail тіркелген болса, оған код жіберілді"}},
        {"code_sent", {"Код отправлен", "The code has been sent", "Код жіберілді"}},
        {"password_changed", {"Пароль изменён", "The password has been changed", "Құпиясөз өзгертілді"}},
        {"invite_invalid", {"Приглашение не найдено", "Invitation not found", "Шақыру табылмады"}},
        {"invite_not_pending", {"Приглашение больше не действует", "The invitation is no longer valid",
                                "Шақыру енді жарамсыз"}},
        {"invite_email_mismatch", {"Приглашение выписано на другой e-mail", "The invitation is for another e-mail",
                                   "Шақыру басқа e-mail-ге жасалған"}},
        {"integration_unknown", {"Модуль не найден", "Module not found", "Модуль табылмады"}},
        {"integration_disconnected", {"Интеграция «{0}» отключена", "The integration \"{0}\" is disconnected",
                                      "«{0}» интеграциясы ажыратылған"}},
        {"integration_unreachable", {"Внешний сервис недоступен", "The outside service is unreachable",
                                     "Сыртқы қызмет қолжетімсіз"}},
        {"self_rights", {"Нельзя изменить собственные права", "You cannot change your own rights",
                         "Өз құқықтарыңызды өзгерте алмайсыз"}},
        {"superuser_only", {"Это может сделать только владелец компании", "Only an owner of the company can do this",
                            "Мұны тек компания иесі жасай алады"}},
        {"permission_escalation", {"Нельзя выдать права, которых нет у вас самих",
                                   "You cannot grant permissions you do not hold",
                                   "Өзіңізде жоқ құқықтарды бере алмайсыз"}},
        {"cannot_delete_self", {"Нельзя удалить самого себя", "You cannot delete yourself", "Өзіңізді жоя алмайсыз"}},
        {"shared_account", {"Пользователь работает и в других компаниях: e-mail и пароль он меняет сам",
                            "This user also works for other companies: only they can change their e-mail and password",
                            "Пайдаланушы басқа компанияларда да жұмыс істейді: e-mail мен құқиясөзді өзі өзгертеді"}},
        {"demo_sent", {"Заявка отправлена", "Your request has been sent", "Өтінім жіберілді"}},
        {"logged_out", {"Вы вышли из системы", "You have signed out", "Жүйеден шықтыңыз"}},
        {"protected", {"Невозможно удалить: запись используется", "Unable to delete: the record is in use",
                       "Жою мүмкін емес: жазба қолданыста"}},
        {"inventory_busy", {"Единица на аренде или в другом активном статусе. Освободите её и попробуйте снова.",
                            "The unit is on rent or in another active status. Free it up and try again.",
                            "Бірлік жалға берілген немесе басқа белсенді күйде. Оны босатып, қайталап көріңіз."}},
        {"out_of_range", {"Значение должно быть от {0} до {1}.", "Ensure this value is between {0} and {1}.",
                          "Мән {0} мен {1} аралығында болуы керек."}},
        {"too_many_items", {"Не более {0} элементов.", "Ensure there are no more than {0} items.",
                            "{0} элементтен аспауы керек."}},
        {"internal_error", {"Внутренняя ошибка сервера", "Internal server error", "Сервердің ішкі қатесі"}},
        {"service_unavailable", {"Сервис временно недоступен", "The service is temporarily unavailable",
                                 "Қызмет уақытша қолжетімсіз"}},
        {"new_company", {"Новая компания", "New company", "Жаңа компания"}},
        // Clients
        {"invalid_phone", {"Введите корректный номер телефона.", "Enter a valid phone number.",
                           "Дұрыс телефон нөмірін енгізіңіз."}},
        {"phone_taken", {"Клиент с таким номером телефона уже существует.",
                         "A client with this phone number already exists.",
                         "Мұндай телефон нөмірі бар клиент бұрыннан бар."}},
        {"document_taken", {"Клиент с таким номером документа уже существует.",
                            "A client with this document number already exists.",
                            "Мұндай құжат нөмірі бар клиент бұрыннан бар."}},
        {"digits_exactly", {"Должно быть ровно {0} цифр.", "Must be exactly {0} digits.", "Дәл {0} цифр болуы керек."}},
        {"amount_nonzero", {"Сумма не может быть равна нулю.", "The amount cannot be zero.", "Сома нөлге тең болмауы керек."}},
        {"condition_value_required", {"Введите значение условия", "Enter the condition value", "Шарттың мәнін енгізіңіз"}},
        {"split_sum", {"Доли клиента и компании должны в сумме составлять 100%",
                       "Client and company shares must add up to 100%",
                       "Клиент пен компания үлестерінің қосындысы 100% болуы керек"}},
        {"too_many_rows", {"Не более {0} строк за один раз.", "At most {0} rows at a time.", "Бір реттен {0} жолдан аспауы керек."}},
        {"status_by_action", {"Статус меняется только действиями", "The status is changed only by actions",
                              "Мәртебе тек әрекеттермен өзгереді"}},
        {"end_before_start", {"Окончание раньше начала", "The end is before the start", "Аяқталуы басталуынан бұрын"}},
        {"order_read_only", {"Заказ закрыт для изменений", "The order can no longer be changed",
                             "Тапсырысты енді өзгертуге болмайды"}},
        {"inventory_clash", {"Инвентарь уже занят в другой аренде на эти даты",
                             "The item is already booked by another rental for these dates",
                             "Мүкәммал осы күндерге басқа жалға алынған"}},
        {"amounts_out_of_range", {"Суммы вне допустимого диапазона", "Amounts out of range",
                                  "Сомалар рұқсат етілген ауқымнан тыс"}},
        {"order_not_daily", {"Только для заказов посуточной аренды", "Only for orders rented by days",
                             "Тек тәуліктік жалға алу тапсырыстары үшін"}},
        {"line_moved", {"Строку нельзя перенести в другой заказ", "A line cannot move to another order",
                        "Жолды басқа тапсырысқа көшіруге болмайды"}},
        {"min_value", {"Значение должно быть не меньше {0}.", "Ensure this value is greater than or equal to {0}.",
                       "Мән {0}-ден кем болмауы керек."}},
        {"max_value", {"Значение должно быть не больше {0}.", "Ensure this value is less than or equal to {0}.",
                       "Мән {0}-ден аспауы керек."}},
        {"share_exists", {"У заказа уже есть агент", "The order already has an agent", "Тапсырыстың агенті бар"}},
        {"share_above_total", {"Доля агента не может превышать сумму заказа ({0})",
                               "The agent's share cannot exceed the order total ({0})",
                               "Агент үлесі тапсырыс сомасынан ({0}) аспауы керек"}},
        {"share_paid", {"Доля агента уже выплачена и не меняется", "The agent's share is paid and cannot be changed",
                        "Агент үлесі төленген, оны өзгертуге болмайды"}},
        {"line_replaced", {"Строка уже заменена", "The line has already been replaced", "Жол ауыстырылған"}},
        {"line_returned", {"Строка уже возвращена", "The line has already been returned", "Жол қайтарылған"}},
        {"action_kept", {"Это действие нельзя удалить из истории", "This action cannot be deleted from the history",
                         "Бұл әрекетті тарихтан жоюға болмайды"}},
        {"undo_return_first", {"Сначала отмените возврат этих позиций", "Undo the return of these items first",
                               "Алдымен осы позициялардың қайтарылуын болдырмаңыз"}},
        {"units_on_order", {"Единицы в открытом заказе: {0}", "Units on an open order: {0}",
                            "Ашық тапсырыстағы бірліктер: {0}"}},
        // Sets and services
        {"product_in_set", {"Этот товар уже есть в комплекте.", "This product is already in the kit.",
                            "Бұл тауар жинақта бар."}},
        {"not_main_item", {"Замена возможна только для основной позиции этого комплекта.",
                           "A replacement can only stand in for a main item of this kit.",
                           "Ауыстыру тек осы жинақтың негізгі позициясы үшін мүмкін."}},
        {"tariff_of_other_service", {"Тариф не относится к этой услуге.", "The tariff does not belong to this service.",
                                     "Тариф бұл қызметке жатпайды."}},
        {"not_an_image", {"Загрузите изображение JPEG или PNG до 10 МБ", "Upload a JPEG or PNG image of at most 10 MB",
                          "10 МБ-қа дейінгі JPEG немесе PNG суретін жүктеңіз"}},
        {"recognition_failed", {"Сервис распознавания не ответил", "The text recognition service failed",
                                "Тануы қызметі жауап бермеді"}},
        {"wallet_not_configured", {"Выпуск карт в кошелёк не настроен", "Wallet passes are not set up",
                                   "Әмиянға карта шығару бапталмаған"}},
        {"recognition_not_configured", {"Распознавание документов не настроено", "Document recognition is not set up",
                                        "Құжаттарды тану бапталмаған"}},
        {"order_label", {"Аренда #{0}", "Rent #{0}", "Жалға алу #{0}"}},
        {"invalid_signature", {"Ссылка недействительна или устарела", "The link is invalid or has expired",
                               "Сілтеме жарамсыз немесе мерзімі өткен"}},
        {"empty_file", {"Файл пуст", "The file is empty", "Файл бос"}},
        {"file_too_large", {"Файл больше {0} МБ", "The file is larger than {0} MB", "Файл {0} МБ-тан үлкен"}},
        {"invalid_image", {"Это не изображение", "This is not an image", "Бұл сурет емес"}},
        {"file_type_not_allowed", {"Файлы типа «{0}» не принимаются", "Files of type \"{0}\" are not accepted",
                                   "«{0}» түріндегі файлдар қабылданбайды"}},
        {"invalid_url", {"Введите корректный адрес", "Enter a valid URL", "Дұрыс мекенжай енгізіңіз"}},
        {"upload_missing", {"Загруженный файл не найден", "The uploaded file was not found", "Жүктелген файл табылмады"}},
        {"invalid_links", {"Ссылки указаны неверно", "The links are invalid", "Сілтемелер қате көрсетілген"}},
        {"not_in_order", {"Позиция не относится к этой аренде", "The line does not belong to this order",
                          "Позиция бұл жалға алуға жатпайды"}},
        {"invalid_lines", {"Проверьте позиции", "Check the lines", "Позицияларды тексеріңіз"}},
    };
    // Handing out a const reference avoids copying the map on every translate call.
    return t;
}

}  // namespace

// Scans the comma-separated entries in the order they are listed and ignores quality values. For
// "en;q=0.1, kk;q=0.9" the first entry already yields "en". Region subtags are dropped, so "kk-KZ"
// counts as "kk".
std::string pickLanguage(const std::string& header) {
    // Takes the first listed language we speak ("en-US,en;q=0.9" -> "en").
    for (const auto& part : split(header, ',')) {
        // Only the text before the first ';' counts, so q parameters never affect the result. A
        // wildcard "*" or an unsupported tag such as "de" just fails the check below, and the next
        // entry is tried.
        std::string tag = toLowerUtf8(trim(split(part, ';')[0]));
        // Only the primary subtag is compared: "en-US" and "en-GB" both reduce to "en".
        std::string primary = split(tag, '-')[0];
        // The first match returns at once, so later entries are never examined.
        if (primary == "ru" || primary == "en" || primary == "kk") return primary;
    }
    // Russian is the default when no entry names ru, en or kk, which matches the Russian fallback
    // in translate.
    return "ru";
}

// Builds the result in two steps: pick the text for the key and language, then substitute each
// argument into its numbered marker. Example: key "out_of_range" with args {"1", "100"} in "en"
// gives "Ensure this value is between 1 and 100."
std::string translate(const std::string& lang, const Text& text) {
    const auto& t = table();
    auto it = t.find(text.key);
    // A separate copy is needed because replace() edits in place, and the table's literals must
    // stay untouched.
    std::string s;
    // An unknown key is returned as its own text, so a missing entry shows the raw key rather than
    // an empty message or an exception. Arguments are still substituted into any markers the key
    // contains.
    if (it == t.end()) s = text.key;
    else s = lang == "en" ? it->second.en : lang == "kk" ? it->second.kk : it->second.ru;
    // Arguments are applied in index order, one pass each. A marker with no matching argument
    // stays in the text as "{n}", and surplus arguments are ignored.
    for (size_t i = 0; i < text.args.size(); ++i) {
        // The marker includes both braces, so "{1}" never matches inside "{10}", and messages are
        // not limited to ten arguments.
        std::string marker = "{" + std::to_string(i) + "}";
        // Every occurrence is replaced. After each replacement the search resumes just past the
        // inserted argument, so an argument that itself contains this marker is not substituted
        // again and the loop cannot spin forever. Example: "Rent #{0}" with arg "7" replaces at
        // position 6 and resumes at 7, where nothing is found.
        for (size_t pos = s.find(marker); pos != std::string::npos; pos = s.find(marker, pos + text.args[i].size()))
            s.replace(pos, marker.size(), text.args[i]);
    }
    // The result holds no pointers into the table.
    return s;
}

}  // namespace tovu::i18n

/*
 * Decides what uploaded bytes are and whether they may be kept. sniffImage judges picture formats
 * by their leading bytes alone. allowedFile looks up the file name's extension in kAllowedFiles.
 * For pictures it requires sniffImage to agree on the MIME type; for other files it checks the
 * row's leading bytes when the row lists any. extensionOf runs the name through displayName first,
 * so path parts and control characters never decide the extension.
 */
#include "media/UploadCheck.h"

#include <array>

#include "common/InputChecks.h"
#include "common/Text.h"

namespace tovu::media {

namespace {

bool startsWithBytes(const std::string& data, std::string_view magic, size_t at = 0) {
    // Length is compared first, so short input yields false instead of reading past the end; `at`
    // is the offset where the expected bytes must start.
    return data.size() >= at + magic.size() && std::string_view(data).substr(at, magic.size()) == magic;
}

// ISO base media files (HEIC, HEIF, AVIF): a "ftyp" box whose brand names the picture format.
std::optional<StoredType> isoPicture(const std::string& data) {
    // The box type sits at bytes 4 to 7 and the brand at bytes 8 to 11, so twelve bytes are the
    // least that can be judged.
    if (!startsWithBytes(data, "ftyp", 4) || data.size() < 12) return std::nullopt;
    const std::string brand = data.substr(8, 4);
    if (brand == "avif" || brand == "avis") return StoredType{"avif", "image/avif"};
    if (brand == "heic" || brand == "heix" || brand == "hevc" || brand == "heim" || brand == "heis")
        return StoredType{"heic", "image/heic"};
    if (brand == "mif1" || brand == "msf1") return StoredType{"heif", "image/heif"};
    return std::nullopt;
}

// One row of the allow list: the extension as written, the MIME type it is served as, and the
// bytes a file of that kind must begin with.
struct AllowedFile {
    const char* extension;
    const char* mime;
    std::string_view magic;  // empty: no signature to check
};

// Documents, spreadsheets, archives, pictures and recordings; nothing a browser would run.
constexpr std::array<AllowedFile, 28> kAllowedFiles{{
    {"pdf", "application/pdf", "%PDF-"},
    {"doc", "application/msword", "\xD0\xCF\x11\xE0"},
    {"xls", "application/vnd.ms-excel", "\xD0\xCF\x11\xE0"},
    {"ppt", "application/vnd.ms-powerpoint", "\xD0\xCF\x11\xE0"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "PK\x03\x04"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "PK\x03\x04"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation", "PK\x03\x04"},
    {"odt", "application/vnd.oasis.opendocument.text", "PK\x03\x04"},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet", "PK\x03\x04"},
    {"zip", "application/zip", "PK\x03\x04"},
    {"rar", "application/vnd.rar", "Rar!"},
    {"7z", "application/x-7z-compressed", "7z\xBC\xAF"},
    {"rtf", "application/rtf", "{\\rtf"},
    {"txt", "text/plain; charset=utf-8", ""},
    {"csv", "text/csv; charset=utf-8", ""},
    {"jpg", "image/jpeg", ""},
    {"jpeg", "image/jpeg", ""},
    {"png", "image/png", ""},
    {"gif", "image/gif", ""},
    {"webp", "image/webp", ""},
    {"heic", "image/heic", ""},
    {"mp3", "audio/mpeg", ""},
    {"m4a", "audio/mp4", ""},
    {"ogg", "audio/ogg", "OggS"},
    {"wav", "audio/wav", "RIFF"},
    {"webm", "video/webm", "\x1A\x45\xDF\xA3"},
    {"mp4", "video/mp4", ""},
    {"mov", "video/quicktime", ""},
}};

// Extensions whose content is checked through sniffImage rather than the magic column, which is
// empty for all of them in the table.
bool isPictureExtension(const std::string& ext) {
    return ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif" || ext == "webp" || ext == "heic";
}

}  // namespace

std::optional<StoredType> sniffImage(const std::string& data) {
    if (startsWithBytes(data, "\xFF\xD8\xFF")) return StoredType{"jpg", "image/jpeg"};
    if (startsWithBytes(data, "\x89PNG\r\n\x1A\n")) return StoredType{"png", "image/png"};
    if (startsWithBytes(data, "GIF87a") || startsWithBytes(data, "GIF89a")) return StoredType{"gif", "image/gif"};
    if (startsWithBytes(data, "RIFF") && startsWithBytes(data, "WEBP", 8)) return StoredType{"webp", "image/webp"};
    // "BM" counts only when the data is longer than 26 bytes.
    if (startsWithBytes(data, "BM") && data.size() > 26) return StoredType{"bmp", "image/bmp"};
    // These signatures contain a zero byte, so the views are built with an explicit length of 4; a
    // plain literal would stop at the zero and compare only three bytes.
    if (startsWithBytes(data, std::string_view("II*\0", 4)) || startsWithBytes(data, std::string_view("MM\0*", 4)))
        return StoredType{"tiff", "image/tiff"};
    return isoPicture(data);
}

// A linear scan of the table with an exact comparison, so callers pass the lower-case form that
// extensionOf returns.
bool isAllowedExtension(const std::string& extension) {
    for (const auto& f : kAllowedFiles)
        if (extension == f.extension) return true;
    return false;
}

std::string extensionOf(const std::string& fileName) {
    const std::string base = displayName(fileName);
    auto dot = base.rfind('.');
    // A trailing dot counts as no extension: "report." gives "", while "a.tar.GZ" gives "gz".
    if (dot == std::string::npos || dot + 1 >= base.size()) return "";
    return toLowerUtf8(base.substr(dot + 1));
}

std::optional<StoredType> allowedFile(const std::string& fileName, const std::string& data) {
    const std::string ext = extensionOf(fileName);
    for (const auto& f : kAllowedFiles) {
        // Rows match by extension alone; the first row with that extension decides, and an
        // extension missing from the table gives nothing.
        if (ext != f.extension) continue;
        if (isPictureExtension(ext)) {
            // A picture must be the picture it claims to be.
            auto sniffed = sniffImage(data);
            // The sniffed type must equal the row's: a ".png" holding JPEG bytes is refused, and
            // so is a ".heic" whose brand sniffs as image/heif.
            if (!sniffed || sniffed->mime != f.mime) return std::nullopt;
            // Both "jpg" and "jpeg" are stored as "jpg".
            return StoredType{ext == "jpeg" ? "jpg" : ext, f.mime};
        }
        // A row with an empty magic accepts any content.
        if (!f.magic.empty() && !startsWithBytes(data, f.magic)) return std::nullopt;
        return StoredType{f.extension, f.mime};
    }
    return std::nullopt;
}

std::string displayName(const std::string& fileName) {
    std::string base = fileName;
    auto slash = base.find_last_of("/\\");
    // Both kinds of slash are cut, so "C:\docs\a.pdf" and "x/y/a.pdf" both give "a.pdf".
    if (slash != std::string::npos) base = base.substr(slash + 1);
    std::string out;
    size_t chars = 0;
    for (char ch : base) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Control bytes and DEL are dropped without being counted.
        if (c < 0x20 || c == 0x7F) continue;
        const bool continuation = (c & 0xC0) == 0x80;
        // A character is counted at each byte that does not continue a multi-byte sequence. The
        // 256th such leading byte stops the loop before it is added, so every kept character is
        // complete.
        if (!continuation && chars++ == 255) break;  // whole characters only
        out += ch;
    }
    // Names from a form may be in any encoding; only valid text reaches the database.
    if (!isValidUtf8(out)) {
        std::string ascii;
        // Text that is not valid UTF-8 keeps only its ASCII bytes; a lone Latin-1 "é" byte, for
        // example, is dropped.
        for (char ch : out)
            if (static_cast<unsigned char>(ch) < 0x80) ascii += ch;
        out = ascii;
    }
    // Trimming comes last, so a name made only of spaces or control characters comes back empty.
    return trim(out);
}

}  // namespace tovu::media

// Split and the path helpers on any text. Input layout: byte 0 chooses
// skipEmpty (bit 0); the delimiters are the bytes up to the first 0xFF, the
// text is the rest. Split is checked against a second, differently written
// splitter; the path helpers against what their results must satisfy.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/KivUtils.h"

namespace {

std::vector<std::string> ReferenceSplit(const std::string& text, const std::string& delimiters, bool skipEmpty) {
    std::vector<std::string> tokens;
    size_t start = 0;
    for (;;) {
        const size_t at = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters, start);
        if (at == std::string::npos) {
            if (start < text.size()) tokens.push_back(text.substr(start));  // never an empty last token
            return tokens;
        }
        if (!skipEmpty || at > start) tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool skipEmpty = data[0] & 1;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t cut = rest.find('\xFF');
    const std::string delimiters = cut == std::string::npos ? std::string() : rest.substr(0, cut);
    const std::string text = cut == std::string::npos ? rest : rest.substr(cut + 1);

    if (Split(text, delimiters, skipEmpty) != ReferenceSplit(text, delimiters, skipEmpty)) Fail("Split differs");

    const std::string extension = GetExtension(text);
    if (!extension.empty() && text.compare(text.size() - extension.size(), extension.size(), extension) != 0)
        Fail("GetExtension is not a suffix");
    if (extension.find_first_of("./\\") != std::string::npos) Fail("GetExtension crosses a dot or separator");

    const std::string stripped = StripExtension(text);
    if (text.compare(0, stripped.size(), stripped) != 0) Fail("StripExtension is not a prefix");
    if (stripped.size() < text.size() && text[stripped.size()] != '.') Fail("StripExtension cut off no extension");

    const std::string base = GetBaseName(text);
    if (base.size() > text.size() || text.find(base) == std::string::npos) Fail("GetBaseName is not a part");
    if (base.find('\\') != std::string::npos) Fail("GetBaseName keeps a backslash");
    return 0;
}

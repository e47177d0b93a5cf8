// UTF-8 to wide text, as every drawn string passes through it. Valid UTF-8
// must convert exactly as iconv converts it; any bytes must give only Unicode
// scalar values, never more characters than bytes, and keep every ASCII byte
// in order (an invalid sequence never swallows the character after it).
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Win32.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// iconv's strict conversion; false when the bytes are not valid UTF-8.
bool IconvDecode(const std::string& bytes, std::u32string* out) {
    static iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv_open failed");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes;
    std::string buffer(bytes.size() * 4 + 4, '\0');
    char* src = &in[0];
    size_t srcLeft = in.size();
    char* dst = &buffer[0];
    size_t dstLeft = buffer.size();
    if (iconv(cd, in.empty() ? nullptr : &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
    const size_t written = buffer.size() - dstLeft;
    out->clear();
    for (size_t i = 0; i + 4 <= written; i += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(buffer.data() + i);
        out->push_back(static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24)));
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = MultiByteToWide(bytes);

    if (wide.size() > bytes.size()) Fail("more characters than bytes");
    std::string ascii;
    for (wchar_t c : wide) {
        const uint32_t v = static_cast<uint32_t>(c);
        if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) Fail("not a Unicode scalar value");
        if (v < 0x80) ascii += static_cast<char>(v);
    }
    std::string inputAscii;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x80) inputAscii += c;
    if (ascii != inputAscii) Fail("ASCII characters lost or invented");

    std::u32string expected;
    if (IconvDecode(bytes, &expected)) {
        if (expected.size() != wide.size()) Fail("valid UTF-8 decoded to a different length");
        for (size_t i = 0; i < wide.size(); ++i)
            if (static_cast<uint32_t>(wide[i]) != static_cast<uint32_t>(expected[i]))
                Fail("valid UTF-8 decoded wrongly");
    } else if (wide.find(static_cast<wchar_t>(0xFFFD)) == std::wstring::npos) {
        Fail("invalid UTF-8 without a replacement character");
    }
    return 0;
}

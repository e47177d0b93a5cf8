/*
 * Checks the path-splitting helpers, Split and MultiByteToWide against tables of inputs and
 * expected outputs. Each loop scopes its assertions with SCOPED_TRACE, so a failure names the
 * input that caused it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KivUtils.h"
#include "platform/Win32.h"

TEST(Utils, PathPieces) {
    struct Case {
        std::string path, extension, stripped, baseName;
    };
    // The backslash case expects GetBaseName to treat '\' as a folder separator just as it treats
    // '/', and the extension to keep its case ("TTF"). The empty path expects empty results from
    // all three helpers.
    const Case cases[] = {
        {"a.b.png", "png", "a.b", "a.b"},
        {"dir.x/file", "", "dir", "file"},
        {"data/image/Mouse/cursor_down8.png", "png", "data/image/Mouse/cursor_down8", "cursor_down8"},
        {"Data\\Font\\Gothic.TTF", "TTF", "Data\\Font\\Gothic", "Gothic"},
        {"name", "", "name", "name"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetExtension(c.path), c.extension);
        EXPECT_EQ(StripExtension(c.path), c.stripped);
        EXPECT_EQ(GetBaseName(c.path), c.baseName);
    }
}

TEST(Utils, SplitKeepsInnerEmptiesButNeverATrailingOne) {
    using Tokens = std::vector<std::string>;
    struct Case {
        std::string text;
        bool skipEmpty;
        Tokens expected;
    };
    // The delimiter string ",\n" splits on either character. Trace of "a,,b," without skipping: a,
    // then the empty piece between the commas, then b; the final comma leaves no empty piece after
    // it, so three tokens. A leading delimiter (",a") does give a leading empty token.
    const Case cases[] = {
        {"a,,b,", false, {"a", "", "b"}},
        {"a,,b,", true, {"a", "b"}},
        {",a", false, {"", "a"}},
        {"", false, {}},
        {"line one\nline two\n", false, {"line one", "line two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.skipEmpty ? " (skip)" : ""));
        EXPECT_EQ(Split(c.text, ",\n", c.skipEmpty), c.expected);
    }
}

TEST(Utils, MultiByteToWideDecodesUtf8AndReplacesInvalidBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // Each invalid byte becomes its own U+FFFD. The two-byte truncated lead gives two of them, the
    // overlong pair gives two, and the three-byte surrogate gives three. The four-byte case
    // expects a single wchar_t of 0x1F600, which relies on a 32-bit wchar_t as on Linux.
    const Case cases[] = {
        {"ascii", "FPS : 60", L"FPS : 60"},
        {"korean", "\xEA\xB0\x80\xEB\x82\x98", std::wstring{wchar_t(0xAC00), wchar_t(0xB098)}},
        {"four-byte", "\xF0\x9F\x98\x80", std::wstring{wchar_t(0x1F600)}},
        {"stray continuation", "a\x80z", std::wstring{L'a', wchar_t(0xFFFD), L'z'}},
        {"truncated lead", "\xEA\xB0", std::wstring{wchar_t(0xFFFD), wchar_t(0xFFFD)}},
        {"overlong slash", "\xC0\xAF", std::wstring{wchar_t(0xFFFD), wchar_t(0xFFFD)}},
        {"surrogate", "\xED\xA0\x80", std::wstring(3, wchar_t(0xFFFD))},
        {"invalid lead", "\xFF", std::wstring{wchar_t(0xFFFD)}},
        {"empty", "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MultiByteToWide(c.bytes), c.expected);
    }
}

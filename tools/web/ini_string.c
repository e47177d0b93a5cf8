/* ini_parse_string for the browser build, where Debian's inih source is not
 * available: the same rules as the system's inih (version 55, default
 * options) for what the program parses. A leading UTF-8 byte order mark is
 * skipped; lines starting with ';' or '#' are comments; "[section]" starts a
 * section; "name = value" or "name : value" is an entry, with surrounding
 * spaces trimmed and an inline comment (';' after a space) cut off; an
 * indented line continues the previous entry's value as another entry. The
 * result is 0, or the number of the first line that did not parse or that the
 * handler refused. */
#include <ctype.h>
#include <stdbool.h>
#include <string.h>

#include "ini.h"

bool ini_allow_multiline = true;
bool ini_allow_bom = true;

enum { kMaxLine = 200, kMaxSection = 50, kMaxName = 50 };

static char* Trim(char* s) {
    char* end = s + strlen(s);
    while (end > s && isspace((unsigned char)end[-1])) *--end = '\0';
    while (*s && isspace((unsigned char)*s)) ++s;
    return s;
}

static void CutInlineComment(char* s) {
    bool afterSpace = false;
    for (; *s; ++s) {
        if (afterSpace && *s == ';') {
            *s = '\0';
            return;
        }
        afterSpace = isspace((unsigned char)*s) != 0;
    }
}

static void Copy(char* to, const char* from, size_t size) {
    strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

int ini_parse_string(const char* string, ini_handler handler, void* user) {
    char line[kMaxLine];
    char section[kMaxSection] = "";
    char prevName[kMaxName] = "";
    int lineno = 0;
    int error = 0;
    const char* at = string;
    while (*at) {
        const char* end = strchr(at, '\n');
        size_t length = end ? (size_t)(end - at) : strlen(at);
        const char* next = end ? end + 1 : at + length;
        if (length >= sizeof line) length = sizeof line - 1;
        memcpy(line, at, length);
        line[length] = '\0';
        at = next;
        ++lineno;
        char* start = line;
        if (lineno == 1 && (unsigned char)start[0] == 0xEF && (unsigned char)start[1] == 0xBB &&
            (unsigned char)start[2] == 0xBF)
            start += 3;
        const bool indented = start[0] != '\0' && isspace((unsigned char)start[0]);
        start = Trim(start);
        if (*start == ';' || *start == '#') continue;
        if (*prevName && *start && indented) {
            CutInlineComment(start);
            start = Trim(start);
            if (!handler(user, section, prevName, start) && !error) error = lineno;
        } else if (*start == '[') {
            char* close = strchr(start + 1, ']');
            if (close) {
                *close = '\0';
                Copy(section, start + 1, sizeof section);
                prevName[0] = '\0';
            } else if (!error) {
                error = lineno;
            }
        } else if (*start) {
            char* sep = start + strcspn(start, "=:");
            if (*sep) {
                *sep = '\0';
                char* name = Trim(start);
                char* value = sep + 1;
                CutInlineComment(value);
                value = Trim(value);
                Copy(prevName, name, sizeof prevName);
                if (!handler(user, section, name, value) && !error) error = lineno;
            } else if (!error) {
                error = lineno;
            }
        }
    }
    return error;
}

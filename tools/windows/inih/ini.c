/*
 * Parses INI text line by line and calls the handler once for each entry or continued value,
 * passing the current section. The section and the last entry name carry over from line to line,
 * and a section header clears the name so that no continuation can follow it. The result is 0, or
 * the number of the first line that failed or that the handler refused. Parsing continues past
 * errors.
 */
#include "ini.h"

#include <ctype.h>
#include <string.h>

enum { kMaxLine = 200, kMaxSection = 50, kMaxName = 50 };

static char* TrimRight(char* s) {
    char* end = s + strlen(s);
    while (end > s && isspace((unsigned char)end[-1])) *--end = '\0';
    return s;
}

static char* SkipSpace(const char* s) {
    while (*s && isspace((unsigned char)*s)) ++s;
    return (char*)s;
}

/* The first of `chars` in `s`, or (for the inline comment ';') one that
 * follows white space; the end of the string when there is none. */
static char* FindCharOrComment(const char* s, const char* chars) {
    int wasSpace = 0;
    /* When chars is "", only an inline comment stops the scan. In "a ;b" it stops at the ';',
       while in "a;b" it runs to the end, because ';' must follow white space. */
    while (*s && !strchr(chars, *s) && !(wasSpace && *s == ';')) {
        wasSpace = isspace((unsigned char)*s);
        ++s;
    }
    return (char*)s;
}

static void CopyLimited(char* to, const char* from, size_t size) {
    strncpy(to, from, size - 1);
    to[size - 1] = '\0';
}

int ini_parse_string(const char* string, ini_handler handler, void* user) {
    char line[kMaxLine];
    char section[kMaxSection] = "";
    char previousName[kMaxName] = "";
    int lineNumber = 0, error = 0;
    const char* p = string;

    while (*p) {
        /* One line, without its end, cut at kMaxLine - 1 bytes. */
        size_t n = 0;
        while (*p && *p != '\n') {
            /* Bytes past 199 are dropped, but p still moves to the end of the line, so the next
               line starts in the right place. */
            if (n < sizeof line - 1) line[n++] = *p;
            ++p;
        }
        if (*p == '\n') ++p;
        line[n] = '\0';
        ++lineNumber;

        char* start = line;
        if (lineNumber == 1 && (unsigned char)start[0] == 0xEF && (unsigned char)start[1] == 0xBB &&
            (unsigned char)start[2] == 0xBF)
            start += 3;
        /* Indentation is checked before trimming, because trimming would hide it. */
        const int indented = start[0] != '\0' && isspace((unsigned char)start[0]);
        start = SkipSpace(TrimRight(start));

        if (*start == ';' || *start == '#') {
            /* a comment line */
        } else if (*previousName && *start && indented) {
            /* a continuation of the previous value */
            char* end = FindCharOrComment(start, "");
            *end = '\0';
            TrimRight(start);
            if (!handler(user, section, previousName, start) && !error) error = lineNumber;
        } else if (*start == '[') {
            /* A ';' after a space also stops the scan. So "[a ;b]" stops at the ';', finds no ']',
               and counts as an error. */
            char* end = FindCharOrComment(start + 1, "]");
            if (*end == ']') {
                *end = '\0';
                CopyLimited(section, start + 1, sizeof section);
                previousName[0] = '\0';
            } else if (!error) {
                error = lineNumber;
            }
        } else if (*start) {
            /* Leading space is already gone, so the name only needs its right side trimmed. For
               "speed = 5 ; fast", the name is "speed" and the value is "5". */
            char* end = FindCharOrComment(start, "=:");
            if (*end == '=' || *end == ':') {
                *end = '\0';
                char* name = TrimRight(start);
                char* value = SkipSpace(end + 1);
                end = FindCharOrComment(value, "");
                *end = '\0';
                TrimRight(value);
                /* A name longer than 49 bytes is cut short for later continuation lines, but this
                   call still gets the full name. */
                CopyLimited(previousName, name, sizeof previousName);
                if (!handler(user, section, name, value) && !error) error = lineNumber;
            } else if (!error) {
                /* A line with text but no '=' or ':' is an error. Only the first error's line
                   number is kept. */
                error = lineNumber;
            }
        }
    }
    return error;
}

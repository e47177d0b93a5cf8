/*
 * Turns script text into checked commands. ParseDriverScript reads the script line by line and
 * rejects any line that is not well-formed UTF-8. It cuts each line at its first '#', splits it on
 * whitespace and skips it when no words remain. ParseCommand then looks up the first word in the
 * command table and checks the argument count. ConvertArg turns each word, or the fallback text of
 * a left-out optional argument, into a DriverArg. The first bad line stops parsing with its number
 * and reason; commands parsed before it stay in the output vector.
 */
#include "DriverScript.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/Win32.h"

namespace {

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool IsUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        unsigned long code = 0, least = 0;
        // ASCII bytes stand alone.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // `least` is the smallest code point that needs this many bytes, which is how overlong
            // forms are caught below.
            more = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) in lead position, or a lead byte from 0xF8 up, fails.
            return false;
        }
        // The last needed byte is at i + more and must lie inside the string. For example, a
        // two-byte lead as the final byte fails here.
        if (i + more >= s.size()) return false;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // For example, C0 80 decodes to 0, which is below `least` (0x80) and is rejected as
        // overlong. UTF-16 surrogate values are rejected too.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// A whole number: an optional '-' and digits only, within [min, max].
bool ParseInteger(const std::string& text, long long min, long long max, long long* value) {
    // Reads text[0] unchecked, so the text must be non-empty. Split words and the integer
    // fallbacks in the table are non-empty.
    const size_t digits = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and fails.
    if (digits == text.size()) return false;
    // Digits only, so "+5", "0x10" and "5." fail even though strtoll would accept part of them.
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE catches values beyond long long before the [min, max] check. "-0" passes as 0.
    if (errno == ERANGE || v < min || v > max) return false;
    *value = v;
    return true;
}

// Converts one word for `def`; false with the reason.
bool ConvertArg(const DriverArgDef& def, const std::string& word, DriverArg* arg, std::string* reason) {
    // The word is kept for every kind, so handlers can read scene keys, file names and object
    // names as typed.
    arg->text = word;
    switch (def.kind) {
        case DriverArgKind::kInteger:
            if (ParseInteger(word, def.min, def.max, &arg->number)) return true;
            *reason = std::string(def.name) + " must be a whole number from " + std::to_string(def.min) + " to " +
                      std::to_string(def.max) + ", not '" + word + "'";
            return false;
        case DriverArgKind::kWord:
            return true;
        case DriverArgKind::kChoice: {
            // The index counts the position among the '|' words: in "left|right", the word "right"
            // gets 1. Matching is exact and case-sensitive.
            std::istringstream choices(std::string(def.name) + "|");
            std::string choice;
            for (long long index = 0; std::getline(choices, choice, '|'); ++index)
                if (choice == word) {
                    arg->number = index;
                    return true;
                }
            *reason = "'" + word + "' is not one of " + def.name;
            return false;
        }
        case DriverArgKind::kKey:
            // A negative result means the name is unknown.
            arg->number = VirtualKeyFromName(word);
            if (arg->number >= 0) return true;
            *reason = "unknown key '" + word + "'";
            return false;
    }
    return false;
}

// Checks one line's words against the table; false with the reason.
bool ParseCommand(const std::vector<std::string>& words, DriverCommand* command, std::string* reason) {
    // The caller only passes lines with at least one word, so words[0] exists.
    command->def = FindDriverCommand(words[0]);
    if (!command->def) {
        *reason = "unknown command '" + words[0] + "'";
        return false;
    }
    const DriverCommandDef& def = *command->def;
    const std::string usage = " (usage: " + DriverCommandUsage(def) + ")";
    // The subtraction cannot underflow because words holds the command name. For example, "move 1
    // 2 3" has 3 arguments against 2 and reports '3'.
    if (words.size() - 1 > def.args.size()) {
        *reason = "extra argument '" + words[def.args.size() + 1] + "'" + usage;
        return false;
    }
    for (size_t i = 0; i < def.args.size(); ++i) {
        const DriverArgDef& arg = def.args[i];
        // words[0] is the command, so argument i is words[i + 1].
        const bool given = i + 1 < words.size();
        if (!given && !arg.fallback) {
            *reason = std::string("missing ") + arg.name + usage;
            return false;
        }
        // The slot is appended first so ConvertArg fills it in place. On failure the whole command
        // is discarded by the caller.
        command->args.emplace_back();
        // A fallback goes through the same conversion and range check as typed text.
        if (!ConvertArg(arg, given ? words[i + 1] : arg.fallback, &command->args.back(), reason)) {
            *reason += usage;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseDriverScript(const std::string& text, std::vector<DriverCommand>* commands, std::string* error) {
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so "line N" matches the script's own line numbers.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string reason;
        // The whole line is checked before '#' is stripped, so a bad byte inside a comment still
        // fails.
        if (!IsUtf8(line)) {
            reason = "not UTF-8 text";
        } else {
            const size_t hash = line.find('#');
            // There is no escape, so no word can contain '#'.
            if (hash != std::string::npos) line.resize(hash);
            std::istringstream split(line);
            std::vector<std::string> words;
            for (std::string word; split >> word;) words.push_back(word);
            // Blank and comment-only lines are skipped without error.
            if (words.empty()) continue;
            DriverCommand command;
            command.line = number;
            if (ParseCommand(words, &command, &reason)) {
                commands->push_back(command);
                continue;
            }
        }
        *error = "line " + std::to_string(number) + ": " + reason;
        return false;
    }
    return true;
}

/*
 * Builds compact JSON text in one string. Every value-writing call first goes through Separate,
 * which adds a comma only when needComma shows a previous item at this level. Opening a container
 * or writing a key clears the flag, so the first item or the key's value gets no comma; closing a
 * container sets it. Callers must pair Begin and End calls and give each Key exactly one value,
 * since nothing checks this.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

std::string JsonEscape(const std::string& value) {
    std::string s = "\"";
    for (unsigned char c : value) {
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    s += buf;
                } else {
                    s += static_cast<char>(c);
                }
        }
    }
    return s + "\"";
}

void JsonWriter::Separate() {
    if (needComma) out += ",";
    needComma = true;
}
void JsonWriter::BeginObject() {
    Separate();
    out += "{";
    needComma = false;
}
void JsonWriter::EndObject() {
    out += "}";
    needComma = true;
}
void JsonWriter::BeginArray() {
    Separate();
    out += "[";
    needComma = false;
}
void JsonWriter::EndArray() {
    out += "]";
    needComma = true;
}
void JsonWriter::Key(const std::string& key) {
    Separate();
    out += JsonEscape(key) + ":";
    needComma = false;
}
void JsonWriter::String(const std::string& value) {
    Separate();
    out += JsonEscape(value);
}
void JsonWriter::Number(double value) {
    Separate();
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[32];
    // Six significant digits; for example, 1234567.0 is written as "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%.6g", value);
    out += buf;
}
void JsonWriter::Int(long long value) {
    Separate();
    out += std::to_string(value);
}
void JsonWriter::Bool(bool value) {
    Separate();
    out += value ? "true" : "false";
}
void JsonWriter::Null() {
    Separate();
    out += "null";
}

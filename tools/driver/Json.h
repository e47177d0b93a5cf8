/*
 * An append-only JSON writer: calls made in document order build compact text, read back with
 * Text(), and JsonEscape quotes a single string.
 */
#pragma once
// A minimal JSON writer for the driver's state dump.
#include <string>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(const std::string& key);
    void String(const std::string& value);
    void Number(double value);
    void Int(long long value);
    void Bool(bool value);
    void Null();
    const std::string& Text() const { return out; }

private:
    void Separate();
    std::string out;
    bool needComma = false;
};

std::string JsonEscape(const std::string& value);

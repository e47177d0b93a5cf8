/* The INI reader of the Windows build, for the one call the game makes.
 *
 * Linux links Debian's libinih; its source package cannot be fetched from
 * the archive here, so the Windows build compiles this file instead. It reads
 * the same format as libinih's default build: "[section]" lines, "name = value"
 * or "name: value" pairs with white space trimmed, whole-line comments starting
 * with ';' or '#', inline comments after " ;", a UTF-8 byte order mark at the
 * start, and indented lines continuing the previous value (the handler is
 * called again with the same name). Lines longer than 200 bytes are cut. */
#ifndef TARNWICK_INI_H
#define TARNWICK_INI_H

#ifdef __cplusplus
extern "C" {
#endif

/* Called for each name/value pair; returns nonzero to go on, zero to count
 * the line as an error. */
typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);

/* Parses `string` (NUL-terminated). Returns 0 when every line was good, else
 * the number of the first bad line (counted from 1); parsing goes on after a
 * bad line. */
int ini_parse_string(const char* string, ini_handler handler, void* user);

#ifdef __cplusplus
}
#endif

#endif

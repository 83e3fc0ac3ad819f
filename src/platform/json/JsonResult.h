// JsonResult: the outcome of reading JSON (parsing text, mapping a node onto a record).
//
// Reading untrusted text is expected to fail now and then, so failures are values, not
// exceptions: `error` says what went wrong and where, and `value` then holds whatever the
// reader could give (a null node, a record with its defaults).
#pragma once

#include <string>

template <typename T>
struct JsonResult {
    T value{};
    std::string error;

    bool Ok() const { return error.empty(); }
};

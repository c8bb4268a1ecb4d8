#pragma once

// Zahlen als kurzer Text ohne Locale: Festkomma mit höchstens so vielen Nachkommastellen, ohne
// Nullen am Ende und ohne "-0".

#include <string>

namespace velmor::base {

// 0.5 mit 6 Stellen gibt "0.5", 100 gibt "100", -1e-9 gibt "0".
std::string KurzeZahl(double wert, int nachkommastellen);

}  // namespace velmor::base

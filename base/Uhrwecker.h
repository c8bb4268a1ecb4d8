#pragma once

// Wer auf eine Uhr wartet, ohne sie dauernd zu fragen, meldet hier, wie er zu wecken ist, wenn eine
// lenkbare Uhr verstellt wird. Die Uhr kennt so nur diesen Wecker, nicht die Wartenden selbst.

namespace velmor::base::uhrwecker {

using Wecker = void (*)() noexcept;

// Setzt den Wecker des Prozesses; nullptr nimmt ihn zurück.
void Setze(Wecker wecker) noexcept;

// Ruft den gesetzten Wecker, wenn einer da ist.
void Wecke() noexcept;

}  // namespace velmor::base::uhrwecker

#pragma once

// Was Schieberegler und Bildlaufleiste an ihren Teilen gleich machen: die Seiten- und
// Zeilenknöpfe (nie fokussierbar, ohne Mindestgrösse, gestreckt) und die Frage, ob ein Ereignis
// vom Griff oder einem Knopf ihres Tracks kommt.

#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Track.h"

namespace velmor::ui {

class Bereichsknopf {
 public:
  Bereichsknopf() = delete;

  // Ein Wiederholknopf mit dieser Vorlage, alles lokal.
  static Ref<RepeatButton> Neu(const ControlTemplateRef& vorlage);
  // Ob das Ereignis vom Griff des Tracks kommt (ohne Track oder Griff nie).
  static bool VomGriff(const Track* track, const RoutedEventArgs& e) {
    return track && track->Thumb() && e.Source == track->Thumb();
  }
  // Ob die Quelle das Element ist (ein fehlendes ist nie die Quelle).
  static bool Ist(const RoutedEventArgs& e, const Ref<UIElement>& element) {
    return element && e.Source == element;
  }
};

}  // namespace velmor::ui

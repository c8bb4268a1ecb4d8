#pragma once

// Der Rahmen der X11-Tests: ein eigener Xvfb, DISPLAY zeigt auf ihn, MIT-SHM ist erlaubt, eine
// X11Verbindung des Systems und eine zweite, rohe Xlib-Verbindung als fremdes Programm.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui::test {

class X11Testbasis : public ::testing::Test {
 protected:
  explicit X11Testbasis(std::string groesse = "640x480x24") : server_({}, std::move(groesse)) {}
  void SetUp() override {
    if (!server_.Laeuft())
      GTEST_SKIP() << "Xvfb fehlt";
    setenv("DISPLAY", server_.Name().c_str(), 1);
    unsetenv("VELMOR_UI_X11_OHNE_SHM");
    Verbinde();
    peer_ = X11::OpenDisplay(server_.Name());
    ASSERT_NE(peer_, nullptr);
  }
  void Verbinde() {
    verbindung_ = X11Verbindung::Verbinde();
    ASSERT_NE(verbindung_, nullptr);
  }
  // Verbindet neu, mit abgeschaltetem MIT-SHM.
  void VerbindeOhneShm() {
    verbindung_.reset();
    setenv("VELMOR_UI_X11_OHNE_SHM", "", 1);
    Verbinde();
    unsetenv("VELMOR_UI_X11_OHNE_SHM");
  }
  void TearDown() override {
    if (peer_)
      X11::CloseDisplay(peer_);
    peer_ = nullptr;
    verbindung_.reset();
  }

  Xvfb server_;
  std::unique_ptr<X11Verbindung> verbindung_;
  Display* peer_ = nullptr;
};

}  // namespace velmor::ui::test

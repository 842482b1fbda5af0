// A component that writes each lifecycle hook it receives to a shared journal, for tests of
// the engine's call order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // Optional actions run inside a hook, after it is written down.
  std::function<void(Recorder&)> on_awake;
  std::function<void(Recorder&)> on_start;
  std::function<void(Recorder&)> on_update;
  std::function<void(Recorder&)> on_destroy;
  bool record_updates = true;
  double last_background_seconds = -1.0;

 protected:
  void Awake() override {
    Write("Awake");
    if (on_awake) on_awake(*this);
  }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override {
    Write("Start");
    if (on_start) on_start(*this);
  }
  void Update() override {
    if (record_updates) Write("Update");
    if (on_update) on_update(*this);
  }
  void LateUpdate() override {
    if (record_updates) Write("LateUpdate");
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override {
    Write("OnDestroy");
    if (on_destroy) on_destroy(*this);
  }
  void OnFocusLost() override { Write("OnFocusLost"); }
  void OnFocusRegained(double seconds) override {
    last_background_seconds = seconds;
    Write("OnFocusRegained");
  }

 private:
  void Write(const char* hook) { journal_->push_back(label_ + "." + hook); }

  Journal* journal_;
  std::string label_;
};

}  // namespace engine::testing

/*
 * Turns presses on a hotspot into control state or command numbers, and mirrors the control back
 * onto the hotspot. Press starts a pulse, flips a flag or returns the binding's value; Update, run
 * once a frame, counts pulses down and sends the sink commands for what differs from the values
 * last sent. The control belongs to the caller and must outlive the binding.
 */
#include "ios/ios_control.h"

#include "exec/fixed_text.h"

IosBinding::IosBinding(const char* hotspot, int32_t bindingKind, IosControl* c, int32_t bindingValue)
    : value(bindingValue), kind(bindingKind), control(c) {
  TextCopy(name, hotspot);
  // The kind is copied so that SetState and GetState pick between toggle and state; a control
  // bound to two hotspots keeps the name and kind of the later binding.
  if (control) {
    control->kind = bindingKind;
    TextCopy(control->name, hotspot);
  }
}

int32_t IosBinding::Press(int32_t pulseLength) {
  switch (kind) {
    case kIosPulse:
      counter = pulseLength;
      return 0;
    case kIosCommandButton:
    case kIosCommand:
      return value;
    case kIosToggle:
    case kIosLampToggle:
      if (control) control->toggle = control->toggle ? 0 : 1;
      return 0;
    case kIosPulseCommand:
      counter = pulseLength;
      return value;
    case kIosSwitchCommand:
      if (control) control->state = control->state == 0 ? 1 : 0;
      return value;
    default:
      return 0;
  }
}

// Only a command button acts on both edges: it yields its value on the press and again on the
// release.
int32_t IosBinding::Release(int32_t) const { return kind == kIosCommandButton ? value : 0; }

void IosBinding::Update(IosHotspotSink& sink) {
  if (kind == kIosPulse || kind == kIosPulseCommand) {
    // The state is set before the countdown: a pulse length of 3 gives state 1 for three updates
    // and 0 on the fourth.
    if (control) control->state = counter != 0 ? 1 : 0;
    if (counter > 0) --counter;
  }
  if (kind == kIosLampToggle && control && control->toggle != lastLamp) {
    if (control->toggle)
      sink.HotspotCommand(name, kIosHotspotFlash, 0, 1);
    else
      sink.HotspotCommand(name, kIosHotspotFlashStop, 0, 0);
    lastLamp = control->toggle;
  }
  if (!control) return;
  IosControl& c = *control;
  if (kind == kIosPulseCommand || kind == kIosSwitchCommand) {
    if (c.flashValue != lastFlash) {
      if (c.flashValue != 0) {
        sink.HotspotCommand(name, kIosHotspotFlash, c.displayValue, c.flashValue);
      } else {
        sink.HotspotCommand(name, kIosHotspotFlashStop, 0, 0);
        if (kind == kIosSwitchCommand) sink.HotspotCommand(name, kIosHotspotShowState, c.displayValue, 0);
      }
      lastFlash = c.flashValue;
    }
    if (c.displayValue != lastDisplay) {
      sink.HotspotCommand(name, kIosHotspotShowState, c.displayValue, 0);
      lastDisplay = c.displayValue;
      if (!c.enabled) {
        sink.HotspotCommand(name, kIosHotspotFlashStop, 0, 0);
        sink.HotspotCommand(name, kIosHotspotShowState, c.displayValue, 0);
        sink.HotspotCommand(name, kIosHotspotDisable, 0, 0);
      } else {
        sink.HotspotCommand(name, kIosHotspotEnable, 0, 0);
      }
    }
  }
  // lastVisible starts at a value that is neither 0 nor 1, so the first update sends the
  // visibility even if it was never changed.
  if (c.visible != lastVisible) {
    sink.HotspotHide(name, !c.visible);
    sink.HotspotCommand(name, c.visible ? kIosHotspotEnable : kIosHotspotDisable, 0, 0);
    lastVisible = c.visible;
    // Showing enabled the hotspot and hiding disabled it: the enabled rule
    // below starts from that, so a disabled control shown again is disabled.
    lastEnabled = c.visible;
  }
  if (c.visible && c.enabled != lastEnabled) {
    if (c.enabled) {
      // The picture and flash were already handled above in this pass; kResend makes the next
      // update send them again for the kinds that have them.
      lastDisplay = lastFlash = kResend;
      sink.HotspotCommand(name, kIosHotspotEnable, 0, 0);
    } else {
      sink.HotspotCommand(name, kIosHotspotFlashStop, 0, 0);
      sink.HotspotCommand(name, kIosHotspotShowState, c.displayValue, 0);
      sink.HotspotCommand(name, kIosHotspotDisable, 0, 0);
    }
    lastEnabled = c.enabled;
  }
}

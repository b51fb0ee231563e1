#include "support/message_capture.h"

#include "exec/main_window.h"

namespace {
MessageCapture* g_current = nullptr;
char g_fakeMainWindow;
}  // namespace

MessageCapture::MessageCapture(int answer, bool withMainWindow)
    : m_answer(answer),
      m_previous(PlatformSetMessageBoxSink(&MessageCapture::Sink)),
      m_outer(g_current),
      m_previousMainWindow(XEQMainWindow) {
  g_current = this;
  // A real main window, when the test has one, stays the owner.
  if (!withMainWindow) {
    XEQMainWindow = nullptr;
  } else if (!XEQMainWindow) {
    XEQMainWindow = &g_fakeMainWindow;
  }
  m_setMainWindow = XEQMainWindow;
}

MessageCapture::~MessageCapture() {
  g_current = m_outer;
  PlatformSetMessageBoxSink(m_previous);
  // Only what this capture set is undone; the code under test may have
  // changed the main window meanwhile.
  if (XEQMainWindow == m_setMainWindow) XEQMainWindow = m_previousMainWindow;
}

std::vector<std::string> MessageCapture::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : m_messages) texts.push_back(m.text);
  return texts;
}

int MessageCapture::Sink(void* owner, const char* text, const char* caption, unsigned style) {
  MessageCapture* c = g_current;
  c->m_messages.push_back({text ? text : "", caption ? caption : "", style, owner != nullptr});
  return c->m_answer;
}

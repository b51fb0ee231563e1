#include "support/message_capture.h"

namespace {
MessageCapture* g_current = nullptr;
}

MessageCapture::MessageCapture(int answer)
    : m_answer(answer), m_previous(PlatformSetMessageBoxSink(&MessageCapture::Sink)), m_outer(g_current) {
  g_current = this;
}

MessageCapture::~MessageCapture() {
  g_current = m_outer;
  PlatformSetMessageBoxSink(m_previous);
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

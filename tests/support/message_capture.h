#pragma once
// Captures every message box shown while it lives, so tests assert the
// system's exact texts; the boxes answer with the given answer. Unless told
// otherwise it also stands in for the main window (XEQMainWindow), since the
// libraries show no box while there is none.
#include <string>
#include <vector>

#include "platform/message_box.h"

struct CapturedMessage {
  std::string text;
  std::string caption;
  unsigned style;
  bool hadOwner;
};

class MessageCapture {
 public:
  explicit MessageCapture(int answer = IDOK, bool withMainWindow = true);
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  const std::vector<CapturedMessage>& Messages() const { return m_messages; }
  std::vector<std::string> Texts() const;
  void Clear() { m_messages.clear(); }
  void SetAnswer(int answer) { m_answer = answer; }

 private:
  static int Sink(void* owner, const char* text, const char* caption, unsigned style);
  std::vector<CapturedMessage> m_messages;
  int m_answer;
  MessageBoxSink m_previous;
  MessageCapture* m_outer;
  void* m_previousMainWindow;
  void* m_setMainWindow = nullptr;
};

#pragma once

#include <string>
#include <vector>

struct _NotifyNotification;

namespace tv {

// Shows notifications through the desktop's notification service (libnotify over the
// session bus). Without a session bus it is not available and shows nothing.
class DesktopNotifier {
 public:
  DesktopNotifier();
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  bool available() const { return ready_; }
  // `icon` is a file path or a themed icon name; empty for none. A notification that is not
  // `closable` stays up until the player dismisses it.
  bool show(const std::string& title, const std::string& text, const std::string& icon,
            bool closable, std::string& error);
  // Takes down every closable notification this session put up.
  void closeAll();

 private:
  bool ready_ = false;
  std::vector<_NotifyNotification*> shown_;
};

}  // namespace tv

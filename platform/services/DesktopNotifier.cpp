#include "platform/services/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace tv {

DesktopNotifier::DesktopNotifier() {
  // libnotify would try to start a bus of its own; with no session there is nobody to tell.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return;
  ready_ = notify_is_initted() || notify_init("Tarvello");
}

DesktopNotifier::~DesktopNotifier() {
  for (NotifyNotification* n : shown_) g_object_unref(G_OBJECT(n));
  // notify_uninit is left to process exit: another world in the same process may use it.
}

bool DesktopNotifier::show(const std::string& title, const std::string& text,
                           const std::string& icon, bool closable, std::string& error) {
  if (!ready_) {
    error = "no desktop notification service";
    return false;
  }
  NotifyNotification* n =
      notify_notification_new(title.c_str(), text.c_str(), icon.empty() ? nullptr : icon.c_str());
  notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
  GError* gerror = nullptr;
  if (!notify_notification_show(n, &gerror)) {
    error = gerror ? gerror->message : "the notification service refused it";
    if (gerror) g_error_free(gerror);
    g_object_unref(G_OBJECT(n));
    return false;
  }
  if (closable)
    shown_.push_back(n);
  else
    g_object_unref(G_OBJECT(n));
  return true;
}

void DesktopNotifier::closeAll() {
  for (NotifyNotification* n : shown_) {
    notify_notification_close(n, nullptr);
    g_object_unref(G_OBJECT(n));
  }
  shown_.clear();
}

}  // namespace tv

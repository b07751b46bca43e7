/*
 * Holds the channels, the schedule and the tray of displayed notifications in memory and mirrors
 * them to one JSON file. Instance loads that file and hooks Poll and Flush to the running engine's
 * frame. A sent notification waits in the schedule until Poll finds it due and hands it to
 * Display, which puts it in the tray, passes it to the desktop notifier and tells the listeners.
 * Changes to the lists go through Save, which only marks them while an engine runs, and Flush does
 * the writing.
 */
#include "platform/notifications/NotificationCenter.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/BoundedDocument.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/notifications/DesktopNotifier.h"

namespace platform::notifications {
namespace {

using nlohmann::json;

constexpr size_t kMaxFileBytes = 1 << 20;
// Its address, not its value, marks the handlers as ours for RemoveAll.
const int kPollOwner = 0;

// An integer of T's range (a fraction or a larger number would not convert
// soundly); anything else throws, so that its entry is ignored.
template <class T>
T WholeValue(const json& value, const std::string& what) {
  using Limits = std::numeric_limits<T>;
  // The parser stores non-negative integers as unsigned, so they are compared as such and a value
  // above the signed 64-bit range cannot wrap round. For an int, 3000000000 fails the first
  // comparison, -5 passes through the signed branch, and 1.5 is neither kind and fails.
  bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                                         : value.is_number_integer() && value.get<int64_t>() >= Limits::min() &&
                                               value.get<int64_t>() <= Limits::max();
  if (!fits) throw std::invalid_argument(what + " is not a whole number in range");
  return static_cast<T>(value.get<int64_t>());
}

// The member `key` read as WholeValue, or `fallback` when there is none.
template <class T>
T Whole(const json& j, const char* key, std::optional<T> fallback = std::nullopt) {
  // Without a fallback the member is required. A fallback covers only a missing member: one that
  // is present but unfit, null included, still throws.
  auto it = j.find(key);
  if (it != j.end()) return WholeValue<T>(*it, key);
  if (!fallback) throw std::out_of_range(std::string("no ") + key);
  return *fallback;
}

std::unique_ptr<NotificationCenter>& Slot() {
  static std::unique_ptr<NotificationCenter> center;
  return center;
}

json ToJson(const Channel& c) {
  json j{{"id", c.Id},
         {"name", c.Name},
         {"description", c.Description},
         {"importance", c.Importance},
         {"canBypassDnd", c.CanBypassDnd},
         {"canShowBadge", c.CanShowBadge},
         {"enableLights", c.EnableLights},
         {"enableVibration", c.EnableVibration},
         {"lockScreenVisibility", c.LockScreenVisibility}};
  // Null stands for no pattern and an empty list for an empty pattern; ChannelFrom keeps the two
  // apart.
  j["vibrationPattern"] = c.VibrationPattern ? json(*c.VibrationPattern) : json(nullptr);
  return j;
}

// Id and name are required. The other members fall back to the defaults of the Channel struct, so
// the two sets must be changed together. A member of the wrong type throws, and ReadList then
// drops the channel.
Channel ChannelFrom(const json& j) {
  Channel c;
  c.Id = j.at("id").get<std::string>();
  c.Name = j.at("name").get<std::string>();
  c.Description = j.value("description", std::string());
  c.Importance = Whole<int>(j, "importance", 3);
  c.CanBypassDnd = j.value("canBypassDnd", false);
  c.CanShowBadge = j.value("canShowBadge", true);
  c.EnableLights = j.value("enableLights", false);
  c.EnableVibration = j.value("enableVibration", true);
  c.LockScreenVisibility = Whole<int>(j, "lockScreenVisibility", 1);
  if (auto it = j.find("vibrationPattern"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) throw std::invalid_argument("vibrationPattern is not a list");
    c.VibrationPattern.emplace();
    for (const json& step : *it) c.VibrationPattern->push_back(WholeValue<int64_t>(step, "vibrationPattern"));
  }
  return c;
}

json ToJson(const Entry& e) {
  const Notification& n = e.Record;
  json j{{"id", e.Id},
         {"channel", e.Channel},
         {"title", n.Title},
         {"text", n.Text},
         {"smallIcon", n.SmallIcon},
         {"largeIcon", n.LargeIcon},
         {"fireTime", n.FireTime.ticks},
         {"style", n.Style},
         {"number", n.Number},
         {"autoCancel", n.ShouldAutoCancel},
         {"group", n.Group},
         {"intentData", n.IntentData}};
  // The order r, g, b, a is what EntryFrom relies on when it reads the four numbers back by
  // position.
  j["color"] = n.Color ? json{n.Color->r, n.Color->g, n.Color->b, n.Color->a} : json(nullptr);
  return j;
}

Entry EntryFrom(const json& j) {
  Entry e;
  e.Id = Whole<int>(j, "id");
  e.Channel = j.at("channel").get<std::string>();
  Notification& n = e.Record;
  n.Title = j.value("title", std::string());
  n.Text = j.value("text", std::string());
  n.SmallIcon = j.value("smallIcon", std::string());
  n.LargeIcon = j.value("largeIcon", std::string());
  int64_t ticks = Whole<int64_t>(j, "fireTime");
  // WholeValue admits the full 64-bit range, so the ticks are checked before a DateTime is built
  // from them. Only ticks are saved; the Local kind is put back here.
  if (ticks < 0 || ticks > engine::DateTime::MaxTicks) throw std::out_of_range("fireTime out of range");
  n.FireTime = engine::DateTime(ticks, engine::DateTimeKind::Local);
  n.Style = Whole<int>(j, "style", 0);
  n.Number = Whole<int>(j, "number", -1);
  n.ShouldAutoCancel = j.value("autoCancel", false);
  n.Group = j.value("group", std::string());
  n.IntentData = j.value("intentData", std::string());
  if (auto it = j.find("color"); it != j.end() && !it->is_null()) {
    auto v = it->get<std::vector<float>>();
    if (v.size() != 4) throw std::invalid_argument("color is not four numbers");
    n.Color = engine::Color(v[0], v[1], v[2], v[3]);
  }
  return e;
}

// The entries of one list that read; a bad entry costs only itself.
template <class T>
std::vector<T> ReadList(const json& doc, const char* key, T (*read)(const json&), size_t limit,
                        const std::string& path) {
  std::vector<T> out;
  auto it = doc.find(key);
  if (it == doc.end()) return out;
  if (!it->is_array()) {
    engine::Debug::LogError(path + ": \"" + key + "\" is not a list and is ignored");
    return out;
  }
  for (const json& item : *it) {
    // Only entries that read count towards the limit, so bad ones take no place. With a limit of
    // 64 and 70 good entries, the first 64 are kept.
    if (out.size() == limit) {
      engine::Debug::LogError(path + ": \"" + key + "\" holds more than " + std::to_string(limit) +
                              " entries; the rest is ignored");
      break;
    }
    try {
      out.push_back(read(item));
    } catch (const std::exception& e) {
      engine::Debug::LogError(path + ": an entry of \"" + key + "\" is ignored: " + e.what());
    }
  }
  return out;
}

}  // namespace

NotificationCenter& NotificationCenter::Instance() {
  auto& center = Slot();
  const std::string folder = engine::Application::persistentDataPath();
  const std::string path = (std::filesystem::path(folder) / FileName).string();
  // A changed data folder replaces the whole service. Deleting the old one runs its destructor,
  // which flushes pending changes to the old path, and references handed out earlier are no longer
  // valid.
  if (!center || center->path_ != path) {
    center.reset(new NotificationCenter());
    center->Load(path);
  }
  center->HookFrames();
  return *center;
}

void NotificationCenter::Reload() {
  if (Slot()) {
    // Pending changes must reach the file before the instance goes, or the next Instance would
    // read an older state.
    Slot()->Flush();
    DesktopNotifier::CloseAll();
  }
  Slot().reset();
}

void NotificationCenter::HookFrames() {
  if (!engine::Engine::Exists()) return;
  // One handler on the running engine, whichever engine that is now.
  engine::Engine& running = engine::Engine::Instance();
  // Instance comes through here on each call, so the earlier handler is removed before one is
  // added; otherwise Poll would run several times a frame. The handlers look up Slot when they run
  // instead of capturing this, so they survive a Reload or a change of folder.
  running.beforeUpdate.RemoveAll(&kPollOwner);
  running.beforeUpdate.Add(
      [] {
        if (auto& center = Slot()) center->Poll();
      },
      &kPollOwner);
  // Changes of a frame are written once, at its end.
  running.endOfFrame.RemoveAll(&kPollOwner);
  running.endOfFrame.Add(
      [] {
        if (auto& center = Slot()) center->Flush();
      },
      &kPollOwner);
}

void NotificationCenter::Load(const std::string& path) {
  path_ = path;
  std::optional<std::string> text;
  json doc;
  try {
    text = engine::ReadDocumentFile(path, kMaxFileBytes);
    // With no text to read the defaults stand, and path_ stays set so that a later Flush can write
    // there.
    if (!text) return;
    doc = engine::ParseJsonDocument(*text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
  } catch (const std::exception& e) {
    std::string aside = engine::KeepAside(path);
    engine::Debug::LogError("The scheduled notifications in " + path + " cannot be read (" + e.what() + ")" +
                            (aside.empty() ? "; it is left in place" : "; the file was moved to " + aside) +
                            " and the schedule starts empty");
    // A file that could not be moved aside is never written over.
    if (aside.empty()) path_.clear();
    return;
  }
  channels_ = ReadList<Channel>(doc, "channels", &ChannelFrom, MaxChannels, path);
  scheduled_ = ReadList<Entry>(doc, "scheduled", &EntryFrom, MaxScheduled, path);
  displayed_ = ReadList<Entry>(doc, "displayed", &EntryFrom, MaxDisplayed, path);
  // A damaged member of its own keeps its fallback.
  auto enabled = doc.find("enabled");
  enabled_ = enabled == doc.end() || !enabled->is_boolean() || enabled->get<bool>();
  // Counted in 64 bits so that adding 1 to the largest int cannot overflow. A stored nextId of 5
  // with an entry of id 9 gives 10; an entry of id 2147483647 gives 2147483648, which is cut back
  // to 2147483647, the value at which SendNotification refuses.
  int64_t next = 1;
  try {
    next = Whole<int>(doc, "nextId", 1);
  } catch (const std::exception& e) {
    engine::Debug::LogError(path + ": " + e.what() + "; the ids go on after the highest in use");
  }
  for (auto* list : {&scheduled_, &displayed_})
    for (const Entry& e : *list) next = std::max<int64_t>(next, e.Id + int64_t{1});
  nextId_ = static_cast<int>(std::min<int64_t>(next, std::numeric_limits<int>::max()));
  // What fell due while the game was not running waits in the tray.
  const engine::DateTime now = engine::DateTime::Now();
  bool moved = false;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    // The channels are already loaded, so the lookup works here. A due entry on an unknown channel
    // stays scheduled: the channel may be registered before the first Poll, which otherwise drops
    // the entry with a warning.
    if (it->Record.FireTime.ticks <= now.ticks && GetNotificationChannel(it->Channel)) {
      Entry e = std::move(*it);
      it = scheduled_.erase(it);
      displayed_.push_back(e);
      DesktopNotifier::Show(e.Id, e.Record.Title, e.Record.Text);
      moved = true;
    } else {
      ++it;
    }
  }
  while (displayed_.size() > MaxDisplayed) displayed_.erase(displayed_.begin());
  // Saved so that the next start does not deliver the same entries again.
  if (moved) Save();
}

// With an engine, the changes of one frame share a single write at its end. Without one no frame
// end will come, so the file is written at once.
void NotificationCenter::Save() {
  dirty_ = true;
  if (!engine::Engine::Exists()) Flush();
}

void NotificationCenter::Flush() {
  if (!dirty_) return;
  // Cleared before the write, so a failed write is logged once and not repeated every frame; the
  // next change sets it again.
  dirty_ = false;
  // Load empties the path when an unreadable file could not be moved aside, and then nothing is
  // written.
  if (path_.empty()) return;
  json doc{{"nextId", nextId_}, {"enabled", enabled_}};
  json& channels = doc["channels"] = json::array();
  for (const Channel& c : channels_) channels.push_back(ToJson(c));
  json& scheduled = doc["scheduled"] = json::array();
  for (const Entry& e : scheduled_) scheduled.push_back(ToJson(e));
  json& displayed = doc["displayed"] = json::array();
  for (const Entry& e : displayed_) displayed.push_back(ToJson(e));
  // The error code keeps create_directories from throwing; if the folder cannot be made, the write
  // below reports it.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::string error;
  if (!engine::WriteFileAtomically(path_, doc.dump(1), &error))
    engine::Debug::LogError("The scheduled notifications could not be saved: " + error);
}

void NotificationCenter::RegisterNotificationChannel(const Channel& channel) {
  // A known id is overwritten in place, which works even when the list is full, since the limit
  // concerns new ids only.
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.Id == channel.Id; });
  if (it != channels_.end()) {
    *it = channel;
  } else if (channels_.size() == MaxChannels) {
    engine::Debug::LogError("No more than " + std::to_string(MaxChannels) +
                            " notification channels; not registered: " + channel.Id);
    return;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

std::optional<Channel> NotificationCenter::GetNotificationChannel(const std::string& id) const {
  for (const Channel& c : channels_)
    if (c.Id == id) return c;
  return std::nullopt;
}

bool NotificationCenter::AreNotificationsEnabled(const std::string& channelId) const {
  auto channel = GetNotificationChannel(channelId);
  return enabled_ && channel && channel->Importance != 0;
}

int NotificationCenter::SendNotification(const Notification& notification, const std::string& channelId) {
  if (scheduled_.size() >= MaxScheduled) {
    engine::Debug::LogError("No more than " + std::to_string(MaxScheduled) +
                            " notifications can be scheduled; not scheduled: " + notification.Title);
    return -1;
  }
  // The increment below would overflow at the largest int, so 2147483646 is the last id given out
  // here.
  if (nextId_ == std::numeric_limits<int>::max()) {
    engine::Debug::LogError("No notification id is left; not scheduled: " + notification.Title);
    return -1;
  }
  int id = nextId_++;
  Place({id, channelId, notification});
  return id;
}

void NotificationCenter::SendNotificationWithExplicitID(const Notification& notification,
                                                        const std::string& channelId, int id) {
  // The old entry goes before the limit is checked, so one of 256 scheduled notifications can
  // still be replaced: 255 remain and the new one fits.
  std::erase_if(scheduled_, [id](const Entry& e) { return e.Id == id; });
  if (scheduled_.size() >= MaxScheduled) {
    engine::Debug::LogError("No more than " + std::to_string(MaxScheduled) +
                            " notifications can be scheduled; not scheduled: " + notification.Title);
    Save();
    return;
  }
  // Keeps automatic ids above explicit ones: with nextId_ at 3, id 10 moves it to 11 and id 2
  // leaves it at 3. The largest int has no successor and is kept as it is.
  nextId_ = std::max(nextId_, id < std::numeric_limits<int>::max() ? id + 1 : id);
  Place({id, channelId, notification});
}

// An entry that is already due is not delivered here but by the next Poll, so listeners are not
// called from inside a send.
void NotificationCenter::Place(Entry entry) {
  scheduled_.push_back(std::move(entry));
  Save();
}

void NotificationCenter::CancelScheduledNotification(int id) {
  if (std::erase_if(scheduled_, [id](const Entry& e) { return e.Id == id; })) Save();
}

void NotificationCenter::CancelDisplayedNotification(int id) {
  if (std::erase_if(displayed_, [id](const Entry& e) { return e.Id == id; })) Save();
  // Closed even when the tray does not hold the id: the tray drops its oldest entries beyond its
  // limit, and those may still be open on the desktop.
  DesktopNotifier::Close(id);
}

void NotificationCenter::CancelAllScheduledNotifications() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Save();
}

void NotificationCenter::CancelAllDisplayedNotifications() {
  for (const Entry& e : displayed_) DesktopNotifier::Close(e.Id);
  if (displayed_.empty()) return;
  displayed_.clear();
  Save();
}

void NotificationCenter::Poll() {
  if (scheduled_.empty()) return;
  const int64_t now = engine::DateTime::Now().ticks;
  // Due entries leave the schedule before the first is displayed. Display calls listeners, which
  // may send or cancel notifications, and that would invalidate an iterator into scheduled_.
  std::vector<Entry> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->Record.FireTime.ticks <= now) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Delivery follows fire time, and the stable sort keeps schedule order among equals: A at 10, B
  // at 5 and C at 10 come out as B, A, C.
  std::stable_sort(due.begin(), due.end(),
                   [](const Entry& a, const Entry& b) { return a.Record.FireTime.ticks < b.Record.FireTime.ticks; });
  for (Entry& e : due) Display(std::move(e));
  Save();
}

void NotificationCenter::Display(Entry entry) {
  // As the phone does, a channel that does not exist shows nothing.
  if (!GetNotificationChannel(entry.Channel)) {
    engine::Debug::LogWarning("Notification " + std::to_string(entry.Id) + " was sent on the channel \"" +
                              entry.Channel + "\", which is not registered, and is not shown");
    return;
  }
  // Poll has already taken the entry off the schedule, so while notifications are off it is
  // dropped for good and not held back until they are on again.
  if (!enabled_) return;
  displayed_.push_back(entry);
  // The oldest entry makes room: the 65th pushes out the first.
  if (displayed_.size() > MaxDisplayed) displayed_.erase(displayed_.begin());
  DesktopNotifier::Show(entry.Id, entry.Record.Title, entry.Record.Text);
  // Called last, with this function's own copy, so a listener that clears the tray does not
  // destroy the entry it is reading.
  OnNotificationReceived.Invoke(entry);
}

}  // namespace platform::notifications

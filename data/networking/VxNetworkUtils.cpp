/*
 * Builds small JSON bodies and posts them from coroutines that run on the application manager. The
 * two Yeet methods ask Poster for a manager and start their own coroutine, which builds address
 * and body and awaits SendPostCo. SendPost takes a finished address and payload and starts
 * SendPostCo directly. All posts end in SendPostCo, which reports the result through a callback.
 */
#include "data/networking/VxNetworkUtils.h"

#include "core/VxGameManager.h"
#include "data/TelemetrySettings.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/JsonWriter.h"
#include "platform/net/HttpClient.h"

namespace StandardModules::Networking {
namespace {

using engine::Debug::LogWarning;

// The manager that posts run on, when posting can start at all.
StandardModule::VxGameManager* Poster(const std::string& what) {
  // The address is checked first, so with neither address nor manager there is just the plain log
  // line and no warning. Callers must test the result for null.
  if (StandardModule::TelemetrySettings::Current().cloudFunctionsUrl.empty()) {
    engine::Debug::Log("No cloud-function address is set: " + what + " is not posted");
    return nullptr;
  }
  StandardModule::VxGameManager* manager = StandardModule::VxGameManager::Existing();
  if (!manager) LogWarning("No application manager: " + what + " is not posted");
  return manager;
}

// Joins the two as they are: the path brings its leading slash, so the address in the settings
// should not end with one.
std::string Url(const char* path) { return StandardModule::TelemetrySettings::Current().cloudFunctionsUrl + path; }

}  // namespace

// The outer object has the single member "data", which holds the rest. `key` names the one member
// that differs between posts: "message" for alerts, "event" for monitoring events.
std::string VxNetworkUtils::Body(const char* key, const std::string& value) {
  platform::JsonWriter w;
  w.BeginObject().Key("data").BeginObject();
  w.Key("game").String(engine::Application::productName());
  w.Key("os").String("Android");
  w.Key(key).String(value);
  w.Key("version").String(engine::Application::version());
  w.Key("language").String(engine::SystemLanguageName(engine::Application::systemLanguage()));
  return w.EndObject().EndObject().Take();
}

void VxNetworkUtils::YeetMessageToAlertsChannel(const std::string& msg) {
  if (auto* manager = Poster("the alert")) manager->RunCoroutine(YeetMessageToAlertsChannelCo(msg));
}

void VxNetworkUtils::YeetEventToMonitoringDb(const std::string& eventName) {
  if (auto* manager = Poster("the monitoring event " + eventName))
    manager->RunCoroutine(YeetEventToMonitoringDbCo(eventName));
}

void VxNetworkUtils::SendPost(const std::string& url, const std::string& jsonPayload,
                              std::function<void(bool)> callback) {
  // Needs a manager but no address in the settings, as the caller gives the whole one. Without a
  // manager the callback is not called, and the warning is the one sign of it.
  if (auto* manager = StandardModule::VxGameManager::Existing())
    manager->RunCoroutine(SendPostCo(url, jsonPayload, std::move(callback)));
  else
    LogWarning("No application manager: the post to " + url + " is not sent");
}

// The arguments are made before the wait: a temporary with a destructor inside
// an awaited expression is not safe with this compiler's coroutines.
engine::Coroutine VxNetworkUtils::YeetMessageToAlertsChannelCo(std::string msg) {
  // An alert logs its result either way, while a monitoring event logs just a failure.
  std::function<void(bool)> logResult = [](bool succeeded) {
    engine::Debug::Log(std::string("alert succeeded? ") + (succeeded ? "True" : "False"));
  };
  engine::Coroutine post = SendPostCo(Url("/api/alert"), Body("message", msg), std::move(logResult));
  co_await post;
}

engine::Coroutine VxNetworkUtils::YeetEventToMonitoringDbCo(std::string eventName) {
  // The name is captured by copy, so the callback does not depend on this coroutine's own
  // parameter.
  std::function<void(bool)> logFailure = [eventName](bool succeeded) {
    if (!succeeded) engine::Debug::LogError("Could not log event " + eventName + " to monitoring db.");
  };
  engine::Coroutine post = SendPostCo(Url("/api/trackEvent"), Body("event", eventName), std::move(logFailure));
  co_await post;
}

// The parameters are taken by value because a coroutine keeps them in its frame: they outlive the
// caller's strings and are still there after the wait. A run that reaches its end calls the
// callback once, from the catch block or from the last line.
engine::Coroutine VxNetworkUtils::SendPostCo(std::string url, std::string jsonPayload,
                                              std::function<void(bool)> callback) {
  // The reference stays good across the wait, as `callback` lives in the coroutine frame. The test
  // allows for an empty callback, which would throw if called.
  auto done = [&callback](bool succeeded) {
    if (callback) callback(succeeded);
  };
  // Must be declared outside the try block: inside it, the cancel would come before the wait
  // below. When the step is destroyed while waiting, the code after the wait does not run, so the
  // callback hears nothing.
  engine::CancelOnExit cancel;  // the request dies with the step
  engine::TaskPtr<platform::net::HttpResponse> post;
  try {
    platform::net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}};
    // Copied and not moved, because the warnings below still print the payload.
    request.body = jsonPayload;
    // An exception here means the request could not be started. It is reported as false like a
    // failed post, so the callback needs no second way to hear of errors.
    post = platform::net::HttpClient::SendAsync(std::move(request), cancel.source.Token());
  } catch (const std::exception& e) {
    LogWarning(e.what());
    LogWarning("Failed to POST to " + url + " with payload " + jsonPayload);
    done(false);
    co_return;
  }
  co_await engine::WaitFor(std::static_pointer_cast<engine::Task>(post));
  // No answer, and an answer with an error status, both mean the post was not taken.
  std::string error = platform::net::RequestError(*post);
  // An empty error text means success, so the same string decides on the warnings and on the
  // result.
  if (!error.empty()) {
    LogWarning("Failed to send POST request to " + url + " with payload " + jsonPayload);
    LogWarning(error);
  }
  done(error.empty());
}

}  // namespace StandardModules::Networking

/*
 * Checks a call in a fixed order, method name, argument count, then URL, so the opener runs only
 * for a "launch" with one URL that passed validation.
 */
#include "plugins/url_opener/url_opener_handler.h"

#include "plugins/url_opener/validation/url_validation.h"

namespace url_opener {

ve::MethodResult handleUrlOpenerCall(const ve::MethodCall& call, const SystemOpener& open) {
  const bool isCanLaunch = call.method == "canLaunch";
  if (!isCanLaunch && call.method != "launch") {
    return ve::MethodResult::error("unknown-method", "the URL opener has no method \"" + call.method + "\"");
  }
  if (call.arguments.size() != 1) {
    return ve::MethodResult::error("bad-arguments", call.method + " takes exactly one argument, the URL");
  }
  const std::string& url = call.arguments[0];
  const bool valid = isOpenableUrl(url);
  // For "canLaunch" a refused URL is a normal answer, "false"; for "launch" it is an error.
  if (isCanLaunch) return ve::MethodResult::ok(valid ? "true" : "false");
  if (!valid) {
    return ve::MethodResult::error("invalid-url", "only absolute http, https and mailto URLs can be opened");
  }
  if (!open(url)) return ve::MethodResult::error("open-failed", "the system could not be asked to open the URL");
  return ve::MethodResult::ok("true");
}

}  // namespace url_opener

#pragma once
// The lines of the ads audit log ("ads.log"), one per call of an ad network, the same for every
// network so that a run on the page reads as a run of the simulation does:
//
//   TIME EVENT FORMAT UNIT #ID [DETAIL]
//
// TIME is the engine's unscaled time, EVENT one of request, loaded, no-fill, network-error,
// show, impression, reward, close and show-failed. A request's detail is its extras as
// key=value words (a banner's "slot=top-left-320x50" first), a show's the interstitial's
// "placement=NAME", a close's "viewed" or "dismissed", a failure's reason. Lines of the
// network's own (its start, "initialized", consent) have no format. Runs follow each other in
// the file; each starts with its "0.000 start ..." line.

#include "platform/ads_sdk/AdTypes.h"

#include <string>

namespace ads::auditlog {

/// One line of the log: "TIME TEXT\n".
std::string line(double now, const std::string& text);
/// An event's text: "EVENT FORMAT UNIT #ID[ DETAIL]".
std::string event(const char* event, AdFormat format, const std::string& unit, int id,
                  const std::string& detail = {});
/// A request's detail: `first` (when given), then its extras.
std::string requestDetail(const AdRequest& request, const std::string& first = {});
/// A banner slot's name by its place and size ("top-left-320x50", "bottom-smart").
std::string slotName(AdSize size, AdPosition position);

} // namespace ads::auditlog

#pragma once

#include "app/KController.h"
#include "model/CivilDate.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ledgora::dbus {

// ledgora-cli's way to the book, chosen at its start: when an app of this session has the
// command's data folder open (its folder's name is on the session bus), the command runs in
// that app, whose windows follow at once, and prints what the app's run printed; otherwise it
// runs here, on the folder itself. Output and exit status are the same either way.
int runCliHereOrInRunningApp(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err, const Clock& clock);

// The app's side: one command line run on the open book. `redirectProblems` sends what the
// controller would show in a window to the run's messages while it runs (and back after).
struct CommandLineRun {
    int exitStatus = 0;
    std::string out;
    std::string err;
};
using ProblemRedirect = std::function<void(std::function<void(const std::string&)> sink)>;
CommandLineRun runCommandLineInApp(KController& controller,
                                   const std::vector<std::string>& arguments, CivilDate today,
                                   const ProblemRedirect& redirectProblems);

}  // namespace ledgora::dbus

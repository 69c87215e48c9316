/*
 * Answers the informational arguments: with exactly one argument of --help or -h it returns the
 * usage text, with --version the program name and version, each ending in a line break. Any other
 * command line returns an empty optional.
 */
#include "shell/usage.h"

#include <string_view>

namespace {

// The text returned for --help and -h; it is a view over a literal, so each answer copies it into
// a new string.
constexpr std::string_view kUsage =
    "Usage: wdornik [NULQNSQ]\n"
    "       wdornik --help | -h | --version\n"
    "\n"
    "Checks the environment of a CAM installation: the configuration root\n"
    "DARUVE, the user number REVEVA, the configuration table CONFIG.TBL (or\n"
    "CONFIG.Tnn), the system, library and scratch folders that the table names,\n"
    "and TMP and TEMP. Each finding is shown and written to wdornik.log; the\n"
    "program then waits for Enter. Without a display it runs on the terminal.\n"
    "\n"
    "A first argument that begins with NULQNSQ, in any case, selects the\n"
    "unattended run: the log goes to the TEMP folder and there is no wait.\n"
    "\n"
    "Settings (environment variables):\n"
    "  DARUVE           configuration root, the folder that holds the table\n"
    "  REVEVA           user number; 1 to 99 selects CONFIG.Tnn\n"
    "  TMP, TEMP        reported; TEMP also receives the log of an unattended run\n"
    "  HALVARD_UI       x11 or stream; unset: the window when a display opens\n"
    "  HALVARD_DRIVES   drive map, L=folder pairs separated by ; (C=/srv/cam-c);\n"
    "                   without it C: is /\n"
    "  HALVARD_STATUS   findings: exit 0 when every check passed, 1 after a\n"
    "                   warning, 2 when the check could not run\n"
    "  HALVARD_SUMMARY  a file to receive a JSON summary of the run\n"
    "  XDG_CONFIG_HOME  where the window keeps wdornik.INI (default ~/.config)\n"
    "\n"
    "Files:\n"
    "  wdornik.log                   the report: in the current folder, or TEMP\n"
    "  CONFIG.TBL, CONFIG.Tnn        the table: key=value lines for UNC$SYSTEM,\n"
    "                                Unc$library and Unc$scratch\n"
    "  $XDG_CONFIG_HOME/wdornik.INI  the window's place and size\n"
    "\n"
    "See wdornik(1) for the table's format and what each finding means.\n";

}  // namespace

std::optional<std::string> ShellAnswer(int argc, const char* const* argv) {
    // Only a lone argument is examined, so no argument or a second one gives no answer; the match
    // is exact, so --HELP or -help do not count.
    if (argc != 2) return std::nullopt;
    const std::string_view strArgument = argv[1];
    if (strArgument == "--help" || strArgument == "-h") return std::string(kUsage);
    // WDORNIK_VERSION is joined to the literals at compile time, so it must expand to a string
    // literal.
    if (strArgument == "--version") return "wdornik " WDORNIK_VERSION "\n";
    return std::nullopt;
}

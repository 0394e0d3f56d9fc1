/*
 * Turns the connection texts that `live` and `record` share into checked feed settings and a run
 * length, and holds the flag through which a signal ends a run. AddConnectionOptions binds the
 * options to the strings of a ConnectionOptions; Settings and Seconds read those strings, so they
 * are to be called after the parse. CatchInterrupts installs the handler that raises the flag, and
 * a running command polls it through Interrupted.
 */
#include "live_options.h"

#include <csignal>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli_options.h"
#include "picture_options.h"

namespace tarvonel::cli {

namespace {

// A signal handler may portably write this type. Nothing here puts it back to 0, so an interrupt
// stays noted.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void NoteInterrupt(int) { g_interrupted = 1; }

}  // namespace

FeedSettings ConnectionOptions::Settings() const {
    if (login.empty()) UsageError("Give your own call with --login CALL: the RBN asks every client for one");
    FeedSettings settings;
    settings.login = login;
    settings.host = host;
    const std::optional<std::vector<unsigned short>> ports = FeedPortsOf(port);
    if (!ports) UsageError("--port must be 7000, 7001, both or a port number (got " + port + ")");
    settings.ports = *ports;
    return settings;
}

int ConnectionOptions::Seconds() const {
    if (forSeconds.empty()) return 0;
    const std::string message = "--for must be a whole number of seconds from 1 (got " + forSeconds + ")";
    const int seconds = WholeNumber(forSeconds, message);
    // "0" passes WholeNumber, so it is refused here: as a result it would read as "not given".
    if (seconds < 1) UsageError(message);
    return seconds;
}

void AddConnectionOptions(CLI::App& command, ConnectionOptions& options) {
    command.add_option("--login", options.login, "Your own call, to log in to the feed (required)")
        ->transform(NonEmpty());
    command.add_option("--host", options.host, "The feed's host")->capture_default_str()->transform(NonEmpty());
    command.add_option("--port", options.port, "7000 (CW and RTTY), 7001 (FT8 and FT4) or both")
        ->capture_default_str();
    AddDataOption(command, options.dataFolder);
    command.add_option("--for", options.forSeconds, "End the run after this many seconds");
}

bool Interrupted() { return g_interrupted != 0; }

void CatchInterrupts() {
    std::signal(SIGINT, NoteInterrupt);
    std::signal(SIGTERM, NoteInterrupt);
}

bool StdoutIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(STDOUT_FILENO) == 1;
#endif
}

}  // namespace tarvonel::cli

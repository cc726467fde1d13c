/*
 * Declares the serve options, adds the admin commands to the same CLI11 app and lets parsing start
 * the work, since the chosen command's callback runs inside app.parse. Callbacks cannot return a
 * value, so they store their result in exitCode, which main returns at the end. Errors in the
 * flags take another way out, through the ParseError handler.
 */
#include "app/zintra-server/AdminCommands.h"
#include "app/zintra-server/ServeCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    CLI::App app("zintra-server: the backend of one Zintra title, for a family, a class or a club.",
                 "zintra-server");
    app.require_subcommand(1);
    int exitCode = 0;

    // CLI11 writes into these fields and shows their initial values as defaults in the help, so
    // the struct must outlive the parse.
    Zintra::ServerApp::ServeOptions serve;
    CLI::App* serveCommand = app.add_subcommand("serve", "Serve the title over HTTP until SIGINT or SIGTERM");
    serveCommand->add_option("--listen", serve.listen, "HOST:PORT to listen on (port 0: any free port)")
        ->capture_default_str();
    serveCommand->add_option("--title-id", serve.titleId, "The title's id, as players' logins name it")
        ->required();
    serveCommand
        ->add_option("--secret-key-file", serve.secretKeyFile,
                     "The title's secret key (made, mode 0600, when missing)")
        ->capture_default_str();
    // Kept so that --redis can exclude it: giving both flags is a parse error. The default path
    // does not count as given, so --redis alone is accepted.
    CLI::Option* db = serveCommand->add_option("--db", serve.database, "The SQLite file (made when missing)")
                          ->capture_default_str();
    serveCommand
        ->add_option(
            "--redis", serve.redisUrl,
            "Keep the title in Redis instead (redis://HOST:PORT[/DB] or unix:///PATH), shared by every "
            "server of the title")
        ->excludes(db);
    // The range lets 0 through because ServeCommand::Run replaces it with the number of cores.
    serveCommand->add_option("--threads", serve.threads, "Threads serving requests (0: one per core)")
        ->check(CLI::Range(0, 256))
        ->capture_default_str();
    serveCommand
        ->add_option("--calls-per-player", serve.callsPerPlayer, "Calls a player may make in 2 minutes")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    serveCommand
        ->add_option("--logins-per-address", serve.loginsPerAddress,
                     "Logins one address may make in a minute")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    serveCommand->add_option("--ready-file", serve.readyFile, "Write the base address here once listening");
    serveCommand->add_flag("--quiet", serve.quiet, "No log line per request");
    serveCommand
        ->add_option("--web", serve.webFolder,
                     "Also serve the game's web page from this folder (build/web/page), read once at start")
        ->check(CLI::ExistingDirectory);
    // The options are filled and checked by the time this runs. Failures of the server are caught
    // here because the handler around app.parse takes only CLI11's own errors.
    serveCommand->callback([&] {
        try {
            exitCode = Zintra::ServerApp::ServeCommand::Run(serve);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zintra-server: %s\n", error.what());
            exitCode = 1;
        }
    });
    Zintra::ServerApp::AdminCommands::Add(app, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help comes this way too, as CLI11 throws it as a ParseError; exit prints the text and
        // returns 0 for help, and another code for a bad flag.
        return app.exit(error);
    }
    return exitCode;
}

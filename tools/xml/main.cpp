#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/xml/XmlCommands.h"

// hollowmere-xml: the translators' XML export and import of the UI texts and the stage texts.
// The commands report their own failures; only the command line set-up can throw (out of
// memory).
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app{
        "Exports the UI texts and the stage texts as XML for translators, and imports "
        "the translated XML back into the content."};
    app.require_subcommand(1);
    tools::XmlCommandSettings settings;
    app.add_option("--content", settings.contentFolder, "the content folder (holds Resources/)")
        ->capture_default_str();
    app.add_option("--app-data", settings.appDataFolder,
                   "the folder whose Resources/ receives the XML files (default: the content "
                   "folder)");
    app.add_option("--working-dir", settings.workingFolder,
                   "the folder below which pictures are saved (default: the current folder)");

    using Command = int (*)(const tools::XmlCommandSettings&, std::ostream&, std::ostream&);
    int code = tools::XmlCommands::kOk;
    const auto add = [&](const char* name, const char* description, Command command) {
        app.add_subcommand(name, description)->callback([&code, &settings, command] {
            code = command(settings, std::cout, std::cerr);
        });
    };
    add("export-ui", "write the UI text table to <Resources>/<path>/uiLocalization.xml",
        &tools::XmlCommands::ExportUi);
    add("import-ui", "read uiLocalization.xml back into the UI text table",
        &tools::XmlCommands::ImportUi);
    add("export-stages", "write every stage's texts to <Resources>/<path>/stageLocalization.xml",
        &tools::XmlCommands::ExportStages);
    add("import-stages", "read stageLocalization.xml back into the stage files",
        &tools::XmlCommands::ImportStages);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int cliCode = app.exit(e);
        return cliCode == 0 ? tools::XmlCommands::kOk : tools::XmlCommands::kBadInput;
    }
    return code;
}

// Finding plug-in modules and reading what they register (file type, file
// dialog filter, handler, name) from their resources, without running any
// of their code.
//
// The plug-in folder is $VANTELLO_PLUGIN_DIR when set; otherwise
// <program folder>/../lib/vantello/plugins when it exists (an installed
// editor), else the program's own folder (the build's bin/, where the
// modules are built beside the programs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr const char* kPluginFolderVariable = "VANTELLO_PLUGIN_DIR";
constexpr const char* kPluginExtension = ".vlx";

struct PluginRegistration {
    std::string path;
    uint32_t fileType = 0;        // XREF / XRFF: "Ttl1"
    uint32_t handler = 0;         // XREF: "TITL"
    std::string filterText;       // XRFF: "Vantello Title (*.vnt)"
    std::string pattern;          // XRFF: "*.vnt"
    std::string name;             // OVRD / TEXT 1000: "Title"
    int32_t stringList = 0;       // STR# 1000: 19000
};

std::string PluginFolder();
// The *.vlx files of a folder, sorted by name; empty when it cannot be read.
std::vector<std::string> FindPluginModules(const std::string& folder);
// The module's registration; nullopt with a reason when the file is no
// module or lacks the XREF and XRFF resources a file handler needs.
std::optional<PluginRegistration> ReadPluginRegistration(const std::string& path, std::string* error);
// Registrations of every module of the folder that has one, in file order;
// the reasons the others were passed over go to `skipped`.
std::vector<PluginRegistration> DiscoverPlugins(const std::string& folder, std::vector<std::string>* skipped);

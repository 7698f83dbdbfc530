// The project's shape as its own rules have it: each layer includes only itself and the
// layers below and links those it includes, the folders of the windows' layer only themselves
// and the folders below, no two files of a layer include each other round a circle, every file
// opens with a line on its job and stays under 400 lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = HEATLOAD_SOURCE_DIR;

// The layers from the bottom, each with the project folders it may include.
const std::map<std::string, std::set<std::string>> kLayers = {
    {"engine", {"engine"}},
    {"storage", {"engine", "storage"}},
    {"batch", {"engine", "storage", "batch"}},
    {"report", {"engine", "storage", "batch", "report"}},
    {"ui", {"engine", "storage", "batch", "report", "ui"}},
    {"app", {"engine", "storage", "batch", "report", "ui", "app"}},
};

// The folders of the windows' layer from the bottom, each with the folders it may include: the
// small widgets and dialogs know no window and no document, the document's session and history
// no window.
const std::map<std::string, std::set<std::string>> kUiFolders = {
    {"widgets", {"widgets"}},
    {"document", {"widgets", "document"}},
    {"windows", {"widgets", "document", "windows"}},
};

std::vector<fs::path> SourcesIn(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files.push_back(entry.path());
    }
    return files;
}

std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The project headers a file includes: "engine/fields.h" as {"engine", "fields"},
// "ui/windows/main_window.h" as {"ui", "windows/main_window"}.
std::vector<std::pair<std::string, std::string>> ProjectIncludes(const fs::path& file) {
    static const std::regex include(R"re(^#include "([a-z]+)/([a-z0-9_/]+)\.h")re");
    std::vector<std::pair<std::string, std::string>> found;
    for (const std::string& line : LinesOf(file)) {
        std::smatch match;
        if (std::regex_search(line, match, include)) found.emplace_back(match[1], match[2]);
    }
    return found;
}

TEST(Structure, EachLayerIncludesItselfAndTheLayersBelow) {
    for (const auto& [layer, allowed] : kLayers) {
        for (const fs::path& file : SourcesIn(layer)) {
            for (const auto& [folder, header] : ProjectIncludes(file)) {
                EXPECT_TRUE(allowed.contains(folder))
                    << fs::relative(file, kRoot) << " includes " << folder << "/" << header;
            }
            if (layer == "engine") {
                for (const std::string& line : LinesOf(file)) {
                    EXPECT_FALSE(line.starts_with("#include <Q"))
                        << fs::relative(file, kRoot) << ": " << line;
                }
            }
        }
    }
}

// Each layer's library names in its link line every layer it includes, rather than reaching
// one through another's link: a layer's dependencies are read off its CMakeLists.txt.
TEST(Structure, EachLayerLinksTheLayersItIncludes) {
    for (const auto& [layer, allowed] : kLayers) {
        if (layer == "app") continue;  // several programs, each linking what it runs
        static const std::regex link(R"re(target_link_libraries\(([a-z]+) PUBLIC ([^)]*)\))re");
        std::set<std::string> linked;
        for (const std::string& line : LinesOf(kRoot / layer / "CMakeLists.txt")) {
            std::smatch match;
            if (!std::regex_search(line, match, link) || match[1] != layer) continue;
            std::istringstream words(match[2]);
            for (std::string word; words >> word;) linked.insert(word);
        }
        for (const fs::path& file : SourcesIn(layer)) {
            for (const auto& [folder, header] : ProjectIncludes(file)) {
                EXPECT_TRUE(folder == layer || linked.contains(folder))
                    << layer << " does not link " << folder << ", which "
                    << fs::relative(file, kRoot) << " includes";
            }
        }
    }
}

// A module is a header with its source, named by its path in its layer ("windows/main_window");
// within a layer they include each other only downward.
TEST(Structure, NoFolderIncludesRoundACircle) {
    for (const auto& entry : kLayers) {
        const std::string& layer = entry.first;
        std::map<std::string, std::set<std::string>> uses;
        for (const fs::path& file : SourcesIn(layer)) {
            const std::string module =
                fs::relative(file, kRoot / layer).replace_extension().generic_string();
            for (const auto& [folder, header] : ProjectIncludes(file)) {
                if (folder == layer && header != module) uses[module].insert(header);
            }
        }
        std::map<std::string, int> state;  // 1 while on the path, 2 when done
        std::vector<std::string> path;
        std::function<void(const std::string&)> visit = [&](const std::string& module) {
            state[module] = 1;
            path.push_back(module);
            for (const std::string& used : uses[module]) {
                if (state[used] == 1) {
                    std::string circle;
                    for (const std::string& step : path) circle += step + " -> ";
                    ADD_FAILURE() << layer << ": " << circle << used;
                } else if (state[used] == 0) {
                    visit(used);
                }
            }
            path.pop_back();
            state[module] = 2;
        };
        for (const auto& [module, used] : uses) {
            if (state[module] == 0) visit(module);
        }
    }
}

// The folder of a file of ui/, or empty when it lies in ui/ itself.
std::string UiFolderOf(const fs::path& file) {
    const fs::path inUi = fs::relative(file, kRoot / "ui");
    return std::next(inUi.begin()) == inUi.end() ? std::string() : inUi.begin()->string();
}

TEST(Structure, EveryFileOfTheWindowsLayerLiesInAFolderOfItsKind) {
    for (const fs::path& file : SourcesIn("ui")) {
        EXPECT_TRUE(kUiFolders.contains(UiFolderOf(file))) << fs::relative(file, kRoot);
    }
}

TEST(Structure, EachFolderOfTheWindowsLayerIncludesItselfAndTheFoldersBelow) {
    for (const fs::path& file : SourcesIn("ui")) {
        const auto allowed = kUiFolders.find(UiFolderOf(file));
        if (allowed == kUiFolders.end()) continue;  // told by the test above
        for (const auto& [layer, header] : ProjectIncludes(file)) {
            if (layer != "ui") continue;
            const std::string folder = header.substr(0, header.find('/'));
            EXPECT_TRUE(allowed->second.contains(folder))
                << fs::relative(file, kRoot) << " includes ui/" << header;
        }
    }
}

TEST(Structure, EveryFileOpensWithItsJobAndStaysUnderFourHundredLines) {
    for (const std::string folder :
         {"engine", "storage", "batch", "report", "ui", "app", "tests", "bench", "fuzz"}) {
        for (const fs::path& file : SourcesIn(folder)) {
            const std::vector<std::string> lines = LinesOf(file);
            EXPECT_LE(lines.size(), 400u) << fs::relative(file, kRoot);
            std::size_t first = 0;
            while (first < lines.size() && (lines[first].empty() || lines[first] == "#pragma once"))
                ++first;
            EXPECT_TRUE(first < lines.size() && lines[first].starts_with("// "))
                << fs::relative(file, kRoot);
        }
    }
}

}  // namespace

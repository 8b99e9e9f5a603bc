/*
 * Reads the quoted includes of a source tree as edges between folders and holds them to a rule of
 * layers. readIncludes walks the files in path order and keeps the includes that name a lower-case
 * folder; checkLayers takes such edges and needs no files itself. It looks at the sideways entries
 * first, then at each edge, then at the exceptions, and the steps append to one list, so problems
 * come out in that order. The folder lookups dereference a layer without a test, which relies on
 * checkEdge having turned away folders without one.
 */
#include "architecture/IncludeRule.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

void skipSpaces(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// Skips blanks before the word, which is how `  #  include "` is accepted piece by piece. The view
// is moved past those blanks even when the word does not follow, so a caller must give up on the
// line after a refusal.
bool take(std::string_view& text, std::string_view word) {
    skipSpaces(text);
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// An empty name is refused, so "/Time.h" names no folder. Capitals and digits also rule a name
// out.
bool isFolderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// The header of a line `#include "folder/..."`, where folder is a lower-case name.
std::optional<std::string_view> quotedFolderInclude(std::string_view line) {
    if (!take(line, "#") || !take(line, "include") || !take(line, "\"")) return std::nullopt;
    const std::string_view header = line.substr(0, line.find('"'));
    // Without a closing quote find gives npos and substr returns the whole rest, so equal sizes
    // mean the quote is missing. With one, the header is at least a character shorter.
    if (header.size() == line.size()) return std::nullopt;
    // The first slash counts: "units/parts/Hull.h" belongs to the folder units.
    const std::size_t slash = header.find('/');
    if (slash == std::string_view::npos || !isFolderName(header.substr(0, slash)))
        return std::nullopt;
    // This is a view into `line`, so the caller must keep that text unchanged while using it.
    return header;
}

bool isSource(const fs::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

std::vector<fs::path> sourcesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(fs::relative(entry.path(), root));
    }
    // The directory iterator promises no order; sorting makes the reports the same on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The index is the height of the layer, 0 being the lowest. A folder listed in two layers gets the
// lower one.
std::optional<int> layerOf(const LayerRule& rule, const std::string& folder) {
    for (std::size_t i = 0; i < rule.layers.size(); ++i) {
        const auto& layer = rule.layers[i];
        if (std::find(layer.begin(), layer.end(), folder) != layer.end())
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool isSideways(const LayerRule& rule, const std::string& from, const std::string& to) {
    return std::find(rule.sideways.begin(), rule.sideways.end(), std::pair(from, to)) !=
           rule.sideways.end();
}

// Both folders must be in a layer unless they are the same. With layers {engine}, {game}, {units,
// weapons}, weapons (2) may include game (1); weapons to units is 2 to 2 and needs a sideways
// entry.
bool allowed(const LayerRule& rule, const std::string& from, const std::string& to) {
    if (from == to) return true;
    const auto fromLayer = layerOf(rule, from);
    const auto toLayer = layerOf(rule, to);
    if (*toLayer < *fromLayer) return true;
    return *toLayer == *fromLayer && isSideways(rule, from, to);
}

// Needs `from` to be in a layer. For units in layer 2 of the example above it gives "engine,
// game": the lower layers from the bottom up, then the sideways targets.
std::string allowedList(const LayerRule& rule, const std::string& from) {
    std::string list;
    const auto add = [&list](const std::string& folder) {
        list += (list.empty() ? "" : ", ") + folder;
    };
    for (int i = 0; i < *layerOf(rule, from); ++i) {
        for (const std::string& folder : rule.layers[static_cast<std::size_t>(i)])
            add(folder);
    }
    for (const auto& [sideFrom, sideTo] : rule.sideways) {
        if (sideFrom == from) add(sideTo);
    }
    return list.empty() ? "nothing but itself" : list;
}

bool covers(const LayerException& exception, const IncludeEdge& edge) {
    return exception.from == edge.from && exception.to == edge.to &&
           (exception.file.empty() || exception.file == edge.file);
}

std::string where(const IncludeEdge& edge) {
    return edge.file + ":" + std::to_string(edge.line) + ": ";
}

void checkSideways(const LayerRule& rule, std::vector<std::string>& problems) {
    for (const auto& [from, to] : rule.sideways) {
        const auto fromLayer = layerOf(rule, from);
        // An unknown `to` gives an empty optional, which differs from any layer, so it is reported
        // too; an unknown `from` needs its own test, as two empty ones would be equal.
        if (!fromLayer || fromLayer != layerOf(rule, to))
            problems.push_back("sideways edge " + from + " -> " + to +
                               " joins folders of different layers");
        // A mutual pair is in the list twice; asking for from < to reports it once.
        if (from < to && isSideways(rule, to, from))
            problems.push_back("sideways edges " + from + " <-> " + to +
                               " go both ways; choose one direction");
    }
}

void checkEdge(const LayerRule& rule, const IncludeEdge& edge,
               const std::vector<LayerException>& exceptions, std::vector<std::string>& problems) {
    for (const std::string* folder : {&edge.from, &edge.to}) {
        if (!layerOf(rule, *folder)) {
            problems.push_back(where(edge) + "folder " + *folder + " is in no layer");
            // Stops at the first unknown folder, so an edge gives at most one problem, and
            // `allowed` is never reached without both layers.
            return;
        }
    }
    if (allowed(rule, edge.from, edge.to)) return;
    const auto excused = [&edge](const LayerException& e) { return covers(e, edge); };
    if (std::any_of(exceptions.begin(), exceptions.end(), excused)) return;
    problems.push_back(where(edge) + edge.from + " includes " + edge.header + "; " + edge.from +
                       " may include " + allowedList(rule, edge.from));
}

// Any matching edge keeps an exception alive, even one the rule would allow. It becomes stale only
// when no such include is left.
void checkStale(const std::vector<IncludeEdge>& edges,
                const std::vector<LayerException>& exceptions, std::vector<std::string>& problems) {
    for (const LayerException& exception : exceptions) {
        const auto used = [&exception](const IncludeEdge& e) { return covers(exception, e); };
        if (std::any_of(edges.begin(), edges.end(), used)) continue;
        const std::string scope = exception.file.empty() ? "" : " in " + exception.file;
        problems.push_back("exception " + exception.from + " -> " + exception.to + scope +
                           " matches no include any more; remove it");
    }
}

}  // namespace

std::vector<IncludeEdge> readIncludes(const fs::path& root) {
    std::vector<IncludeEdge> edges;
    for (const fs::path& file : sourcesUnder(root)) {
        std::ifstream in(root / file);
        std::string text;
        // Every line is counted, also those without an include, so the number fits what an editor
        // shows.
        for (int line = 1; std::getline(in, text); ++line) {
            const std::optional<std::string_view> header = quotedFolderInclude(text);
            if (!header) continue;
            // `header` points into `text`, which the next getline overwrites, so the edge stores
            // copies.
            const std::string to(header->substr(0, header->find('/')));
            // The first part of the relative path is the folder: "units/parts/Hull.h" gives units.
            // A file directly under the root gives its own name, which checkLayers then reports as
            // a folder in no layer.
            edges.push_back(
                {file.generic_string(), line, file.begin()->string(), to, std::string(*header)});
        }
    }
    return edges;
}

std::vector<std::string> checkLayers(const LayerRule& rule, const std::vector<IncludeEdge>& edges,
                                     const std::vector<LayerException>& exceptions) {
    std::vector<std::string> problems;
    checkSideways(rule, problems);
    for (const IncludeEdge& edge : edges)
        checkEdge(rule, edge, exceptions, problems);
    checkStale(edges, exceptions, problems);
    return problems;
}

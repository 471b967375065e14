// The command line: the input is split at NUL bytes into the arguments after the program's
// name and parsed as lampkeeper parses its own. Every input is a set of options or a usage
// fault with a message; nothing may crash, throw or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"lampkeeper"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    if (size) words.push_back(std::move(word));
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string error;
    const auto options =
        lk::app::ParseCommandLine(static_cast<int>(words.size()), argv.data(), error);
    if (!options && error.empty()) std::abort();  // a refusal always says why
    return 0;
}

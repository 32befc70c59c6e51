#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine::testing {
namespace {

// Test names may hold '/' (parameterised tests) and any other character; a folder name keeps
// letters, digits, '-' and '_' and stays well below the file system's name limit.
std::string FolderName(std::string_view tag) {
    std::string name = "hm-" + std::string(tag);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    constexpr std::size_t kLongest = 160;
    if (name.size() > kLongest) {
        name.resize(kLongest);
    }
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            c = '_';
        }
    }
    static std::atomic<int> counter{0};
    return name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

TempDir::TempDir(std::string_view tag)
    : path_(std::filesystem::temp_directory_path() / FolderName(tag)) {
    // A folder of the same name can only be left over from an earlier process with this id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    if (keepOnFailure_ && ::testing::Test::HasFailure()) {
        std::fprintf(stderr, "kept %s\n", path_.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::operator/(std::string_view name) const {
    return path_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

void TempDir::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void TempDir::WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string TempDir::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::testing

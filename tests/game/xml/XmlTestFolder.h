#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder for one test, removed afterwards.
class XmlTestFolder {
public:
    XmlTestFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("hm-xml-") + info->test_suite_name() + "-" + info->name() +
                           "-" + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~XmlTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    XmlTestFolder(const XmlTestFolder&) = delete;
    XmlTestFolder& operator=(const XmlTestFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    static void Write(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};

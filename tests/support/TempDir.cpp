/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and removes it with
 * all its contents on destruction; the byte helpers read and write whole files inside it.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnel-XXXXXX").string();
    // When mkdtemp fails, the path is left empty.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    std::ofstream out(*this / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> TempDir::ReadBytes(const std::string& name) const
{
    std::ifstream in(*this / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

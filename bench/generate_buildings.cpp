// Writes a batch file of varied buildings for the throughput measurement:
//   generate_buildings ROWS > buildings.csv
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Prints `value` with `decimals` digits after the point and turns the point into a comma, so
// Decimal(3.14159, 2) gives "3,14"; with 0 decimals, as in Decimal(87.6, 0), the text is "88" and
// has no separator.
std::string Decimal(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    for (char& c : result) {
        if (c == '.') c = ',';
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the file has 100000 rows; an argument std::atol cannot read gives 0, and
    // only the header is written.
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    // A fixed seed makes repeated runs with the same standard library write the same file.
    std::mt19937_64 random(20261215);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto integer = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::printf(
        "name;main.Edit2;main.Edit6;main.Edit11;main.Edit12;main.Edit3;main.Edit5;"
        "main.Edit4;main.ComboBox1;main.Edit7;settings.Edit1;settings.Edit10;"
        "settings.ComboBox2;settings.ComboBox3;settings.ComboBox4;settings.ComboBox1\r\n");
    for (long i = 0; i < rows; ++i) {
        // Purpose 0 draws its volume from 100 to 50000, every other purpose from 500 to 40000.
        const int purpose = integer(0, 14);
        const double volume = purpose == 0 ? uniform(100, 50000) : uniform(500, 40000);
        // The volume is written with 0, 1 or 2 decimals, chosen at random for each row.
        std::printf("Здание %ld;%s;%s;%d;%s;%s;%s;%d;%d;%d;%s;%s;%d;%d;%d;%d\r\n", i + 1,
                    Decimal(uniform(-55, -5), 1).c_str(), Decimal(uniform(1, 10), 1).c_str(),
                    integer(120, 300), Decimal(uniform(-15, 0), 1).c_str(),
                    Decimal(volume, integer(0, 2)).c_str(), Decimal(uniform(3, 60), 1).c_str(),
                    integer(1900, 2025), purpose, integer(1, 2000),
                    Decimal(uniform(50, 150), 0).c_str(), Decimal(uniform(31, 38), 3).c_str(),
                    integer(0, 1), integer(0, 1), integer(0, 1), integer(0, 2));
    }
    return 0;
}

#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace platform::oradb {
class EngineConnection;
}

namespace erp {

// Sizes of a large data set, for benchmarks and load tests.
struct GeneratorOptions {
    std::uint64_t seed = 1;
    int entities = 1000000;
    int gaugings = 100000;
    int accounts = 10000;
    // Vehicles the gaugings are spread over; 0 picks one per fifty gaugings.
    int vehicles = 0;
};

struct GeneratorResult {
    int entities = 0;
    int vehicles = 0;
    int gaugings = 0;
    int accounts = 0;
};

// Adds a deterministic data set to a database that holds the stand-in's
// schema and demo data (companies, carriers and drivers come from there):
// the same seed and sizes give the same rows. Generated keys start far above
// the demo data's and the sequences' ranges. Everything is written in one
// transaction; on error nothing is.
GeneratorResult generateData(platform::oradb::EngineConnection& connection, const GeneratorOptions& options);

// A session as KORVA on the data set in `path`: a file that is not there is
// first made with the demo data and `options`' generated rows (saying so on
// standard error, as that takes a while), so that benchmarks can keep one
// file between runs.
std::shared_ptr<platform::oradb::EngineConnection> openGeneratedDatabase(const QString& path,
                                                                         const GeneratorOptions& options);

}  // namespace erp

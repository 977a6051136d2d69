#pragma once

namespace Tamber {

// A statistics page: a block of debug text about one manager, drawn over the
// frame when the statistics manager shows it. Owned by the statistics
// manager once added.
class tbIStatistics {
public:
    virtual ~tbIStatistics() = default;
    // Clears the page's counters; returns 1.
    virtual int Reset() = 0;
    // Draws the page with DrawDebugText: its heading at y 50, lines below.
    virtual int Print() = 0;
};

// A page that draws only its heading at y 50.
class tbHeadingStatistics : public tbIStatistics {
public:
    explicit tbHeadingStatistics(const wchar_t* heading) : m_Heading(heading) {}
    int Reset() override { return 1; }
    int Print() override;

private:
    const wchar_t* m_Heading;
};

}  // namespace Tamber

// A details view of 4,000 records of nine ~20-character texts in an 800 x 600 container on
// the headless desktop. Goals: inserting them one call at a time plus one invalidation under
// 20 ms; sorting by a text column under 50 ms; a full repaint under 4 ms; scrolling a page
// (with its repaint) under 4 ms; the records and their texts under 4 MiB of heap over the
// empty control (the "heap_bytes" counter).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pm/container.h"
#include "pm/scrollbar.h"
#include "pm/testing.h"
#include "string_columns.h"

namespace {

constexpr int kRows = 4000;
constexpr int kColumns = 9;

// The core must stay the first member: container messages pass pointers to the record core, and
// the code casts them to Row and back.
struct Row {
    MINIRECORDCORE core;
    PSZ cells[kColumns];
};

// The texts live outside the records, as an application keeps them.
struct Texts {
    std::vector<std::string> all;
    // The fixed seed gives the same 36,000 texts (4000 x 9) on each run, so timings compare like
    // with like. Unsigned overflow simply wraps, and the letter comes from bit 16 upwards because
    // the low bits of such a generator repeat quickly.
    Texts() {
        all.reserve(kRows * kColumns);
        unsigned seed = 1;
        for (int i = 0; i < kRows * kColumns; ++i) {
            std::string text;
            for (int c = 0; c < 20; ++c) {
                seed = seed * 1103515245u + 12345u;
                text += static_cast<char>('a' + (seed >> 16) % 26);
            }
            all.push_back(text);
        }
    }
    // Texts lie row by row: row 2, column 3 is entry 2 * 9 + 3 = 21. The pointer leads into the
    // string's own buffer, so this object must outlive the records that hold it.
    PSZ At(int row, int column) { return all[static_cast<std::size_t>(row * kColumns + column)].data(); }
};

class View {
public:
    View() : desktop_(pm::testing::DesktopOptions{1024, 768}) {
        // CCS_MINIRECORDCORE has to match the core type in Row, on which the size calculation in
        // Allocate also rests.
        cnr_ = WinCreateWindow(HWND_DESKTOP, WC_CONTAINER, "", WS_VISIBLE | CCS_EXTENDSEL | CCS_MINIRECORDCORE, 0, 0, 800, 600,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        std::vector<cnr_demo::StringColumn> wanted;
        for (int c = 0; c < kColumns; ++c) {
            // Each column is told where its PSZ lies in the record; ByColumn later reads the same
            // offset back from the field info.
            wanted.push_back({"Column", static_cast<ULONG>(offsetof(Row, cells) + sizeof(PSZ) * static_cast<std::size_t>(c)),
                             CFA_LEFT | CFA_SEPARATOR | CFA_HORZSEPARATOR});
        }
        columns_ = cnr_demo::AddStringColumns(cnr_, wanted);
        CNRINFO info;
        info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
        // The first column is the last one left of the split bar; the other eight go to its right.
        // The CMA_ flags of the message name the fields of info that count.
        info.pFieldInfoLast = columns_.front();
        info.xVertSplitbar = 200;
        WinSendMsg(cnr_, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PFIELDINFOLAST | CMA_XVERTSPLITBAR));
        // Work left over from the set-up is done here, so it doesn't fall into the first timed
        // pass.
        desktop_.RunUntilIdle();
    }
    ~View() { WinDestroyWindow(cnr_); }

    // Allocated and filled, not inserted.
    Row* Allocate(Texts& texts) {
        // The message wants only the bytes beyond the core, here the nine cell pointers. The
        // records come back as a list linked through preccNextRecord, which the loop below
        // follows.
        auto* row = static_cast<Row*>(PVOIDFROMMR(
            WinSendMsg(cnr_, CM_ALLOCRECORD, MPFROMLONG(sizeof(Row) - sizeof(MINIRECORDCORE)), MPFROMLONG(kRows))));
        Row* r = row;
        for (int i = 0; i < kRows; ++i, r = reinterpret_cast<Row*>(r->core.preccNextRecord)) {
            for (int c = 0; c < kColumns; ++c) r->cells[c] = texts.At(i, c);
            r->core.pszIcon = r->cells[0];
        }
        return row;
    }
    void InsertOneAtATime(Row* first) {
        RECORDINSERT insert;
        insert.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
        insert.cRecordsInsert = 1;
        for (Row* r = first; r;) {
            // Read before the insert, so the walk doesn't depend on what the container does with
            // the link of a record it has taken in.
            auto* next = reinterpret_cast<Row*>(r->core.preccNextRecord);
            WinSendMsg(cnr_, CM_INSERTRECORD, MPFROMP(r), MPFROMP(&insert));
            r = next;
        }
        // A null array with a count of 0 means all records: one invalidation serves the 4000
        // inserts.
        WinSendMsg(cnr_, CM_INVALIDATERECORD, nullptr, MPFROM2SHORT(0, CMA_TEXTCHANGED));
    }
    // CMA_FREE releases the records, but not the texts they point to, which Texts owns.
    void RemoveAll() { WinSendMsg(cnr_, CM_REMOVERECORD, nullptr, MPFROM2SHORT(0, CMA_FREE | CMA_INVALIDATE)); }
    void Repaint() {
        WinInvalidateRect(cnr_, nullptr, FALSE);
        // Paints at once instead of waiting for the message loop, so the painting is part of the
        // time measured.
        WinUpdateWindow(cnr_);
    }
    void Page(bool down) {
        WinSendMsg(cnr_, WM_VSCROLL, MPFROMSHORT(1), MPFROM2SHORT(0, down ? SB_PAGEDOWN : SB_PAGEUP));
        WinUpdateWindow(cnr_);
    }
    HWND Cnr() const { return cnr_; }
    PFIELDINFO Column(int c) const { return columns_[static_cast<std::size_t>(c)]; }

private:
    // Declared first, so the desktop exists before the constructor creates the window on it and
    // outlasts the window's destruction.
    pm::testing::Desktop desktop_;
    HWND cnr_ = NULLHANDLE;
    std::vector<PFIELDINFO> columns_;
};

// Serves every text column: storage is the field info given with CM_SORTRECORD, and its offset
// finds the text in both records.
SHORT ByColumn(PRECORDCORE a, PRECORDCORE b, PVOID storage) {
    const ULONG offset = static_cast<PFIELDINFO>(storage)->offStruct;
    const char* x = *reinterpret_cast<PSZ*>(reinterpret_cast<char*>(a) + offset);
    const char* y = *reinterpret_cast<PSZ*>(reinterpret_cast<char*>(b) + offset);
    const int d = std::strcmp(x, y);
    // strcmp may return any int; cut down to a SHORT, a value such as 65536 would become 0 and
    // read as equal.
    return static_cast<SHORT>(d < 0 ? -1 : d > 0 ? 1 : 0);
}

void InsertAndInvalidate(benchmark::State& state) {
    Texts texts;
    View view;
    for (auto _ : state) {
        state.PauseTiming();
        // Allocating, filling and removing stay outside the timing. Each pass starts from an empty
        // container.
        Row* rows = view.Allocate(texts);
        state.ResumeTiming();
        view.InsertOneAtATime(rows);
        state.PauseTiming();
        view.RemoveAll();
        state.ResumeTiming();
    }
}
BENCHMARK(InsertAndInvalidate)->Unit(benchmark::kMillisecond);

void SortByTextColumn(benchmark::State& state) {
    Texts texts;
    View view;
    view.InsertOneAtATime(view.Allocate(texts));
    int column = 0;
    for (auto _ : state) {
        // Another column each time, so no pass finds the records in order already.
        WinSendMsg(view.Cnr(), CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(ByColumn)), MPFROMP(view.Column(column)));
        column = (column + 1) % kColumns;
    }
}
BENCHMARK(SortByTextColumn)->Unit(benchmark::kMillisecond);

void RepaintFullView(benchmark::State& state) {
    Texts texts;
    View view;
    view.InsertOneAtATime(view.Allocate(texts));
    // Moves the view away from the top, so the repaints show rows from further down the list.
    WinSendMsg(view.Cnr(), CM_SCROLLWINDOW, MPFROMLONG(CMA_VERTICAL), MPFROMLONG(2000 * 20));
    for (auto _ : state) view.Repaint();
}
BENCHMARK(RepaintFullView)->Unit(benchmark::kMillisecond);

void ScrollOnePage(benchmark::State& state) {
    Texts texts;
    View view;
    view.InsertOneAtATime(view.Allocate(texts));
    WinUpdateWindow(view.Cnr());
    int step = 0;
    // Fifty pages down, then fifty up: steps 0 to 49 go down, 50 to 99 up, 100 down again. A long
    // run thus doesn't stay at one end, where there is nothing to scroll.
    for (auto _ : state) view.Page((step++ / 50) % 2 == 0);
}
BENCHMARK(ScrollOnePage)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void MemoryOfRecords(benchmark::State& state) {
    View view;
    for (auto _ : state) {
        // Taken after the view is built, so the empty control isn't counted.
        const std::size_t before = HeapInUse();
        {
            // The texts are the application's: nine ~20-character heap texts per record.
            auto texts = std::make_unique<Texts>();
            view.InsertOneAtATime(view.Allocate(*texts));
            state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
            // The records must go before the scope ends, as their cells point into texts.
            view.RemoveAll();
        }
    }
}
BENCHMARK(MemoryOfRecords)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

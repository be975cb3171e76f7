// The Python module orrerium: charts cast from requests, given back as the
// chart JSON's data (dicts, lists, numbers and strings).  A request is a
// dict with the fields of a batch request, or its JSON text.  The casts run
// without the interpreter lock and record the chart's JSON as parts; the
// Python values are then built from those parts with the lock held, equal
// to what json.loads gives for the JSON text, without writing or reading
// that text.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/library_parts.h"
#include "core/json_sink.h"
#include "core/json_text.h"
#include "orrerium/orrerium.h"

namespace py = pybind11;

namespace {

PyObject* checked(PyObject* value) {
    if (!value) throw py::error_already_set();
    return value;
}

// A function of the json module, fetched once and kept.  No guarded
// static: the import may let another thread take the lock meanwhile.
PyObject* json_function(PyObject** kept, const char* name) {
    if (!*kept) *kept = checked(PyObject_GetAttrString(py::module_::import("json").ptr(), name));
    return *kept;
}

std::string request_text(const py::handle& request) {
    if (py::isinstance<py::str>(request)) return request.cast<std::string>();
    if (py::isinstance<py::dict>(request)) {
        static PyObject* dumps = nullptr;
        py::object text = py::reinterpret_steal<py::object>(
            checked(PyObject_CallOneArg(json_function(&dumps, "dumps"), request.ptr())));
        return text.cast<std::string>();
    }
    throw py::type_error("a request is a dict or a JSON text");
}

// The interned string of a key.  Keys are the program's literals, so their
// addresses are stable; a small table by address answers most look-ups.
// Used with the interpreter lock held only.
PyObject* key_object(const char* name) {
    struct Slot {
        const char* name = nullptr;
        PyObject* object = nullptr;
    };
    static Slot slots[1024];
    static std::unordered_map<const char*, PyObject*>* others = new std::unordered_map<const char*, PyObject*>;
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(name) >> 3) % 1024];
    if (slot.name == name) return slot.object;
    PyObject*& object = (*others)[name];
    if (!object) object = checked(PyUnicode_InternFromString(name));  // kept for the module's life
    slot.name = name;
    slot.object = object;
    return object;
}

// The str objects of short texts, which repeat from chart to chart (the
// names of objects, signs and aspects): made once and shared, as str is
// immutable.  Used with the interpreter lock held only.
PyObject* short_text_object(std::string_view text) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    constexpr size_t LONGEST = 24, MOST = 4096;
    static auto* kept = new std::unordered_map<std::string, PyObject*, Hash, std::equal_to<>>;
    if (text.size() <= LONGEST) {
        const auto found = kept->find(text);
        if (found != kept->end()) return Py_NewRef(found->second);
    }
    PyObject* object = checked(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict"));
    if (text.size() <= LONGEST && kept->size() < MOST) kept->emplace(std::string(text), Py_NewRef(object));
    return object;
}

// A dict with room for its members.
PyObject* new_dict(size_t members) {
#if PY_VERSION_HEX < 0x030D0000
    return checked(_PyDict_NewPresized(static_cast<Py_ssize_t>(members)));
#else
    (void)members;
    return checked(PyDict_New());
#endif
}

// Python values built from a chart JSON's parts: dicts, lists, str, int,
// float, bool and None, as json.loads reads the text of the same parts.
class PythonValues : public JsonSink {
public:
    PythonValues() = default;
    PythonValues(const PythonValues&) = delete;
    PythonValues& operator=(const PythonValues&) = delete;
    ~PythonValues() override { Py_XDECREF(result_); }

    // The value built (None when nothing was).
    py::object take() {
        if (!result_) return py::none();
        PyObject* r = result_;
        result_ = nullptr;
        return py::reinterpret_steal<py::object>(r);
    }

    void begin_object(bool) override { open(new_dict(0), true); }
    void begin_sized_object(bool, size_t members) override { open(new_dict(members), true); }
    void end_object() override { levels_.pop_back(); }
    void begin_list() override { open(checked(PyList_New(0)), false); }
    void end_list() override { levels_.pop_back(); }
    void key(const char* name) override { key_ = key_object(name); }
    void number(double x) override {
        const JsonNumberRead r = json_number_read(x);
        switch (r.kind) {
            case JsonNumberRead::NOTHING: return put(Py_NewRef(Py_None));
            case JsonNumberRead::WHOLE: return put(checked(PyLong_FromLongLong(r.whole)));
            case JsonNumberRead::BIG_WHOLE:
                return put(checked(PyLong_FromString(json_number(x).c_str(), nullptr, 10)));
            case JsonNumberRead::FRACTION: return put(checked(PyFloat_FromDouble(r.fraction)));
        }
    }
    void integer(long n) override { put(checked(PyLong_FromLong(n))); }
    void text(std::string_view s) override {
        put(short_text_object(json_quoted_read(s, &scratch_)));
    }
    void boolean(bool b) override { put(Py_NewRef(b ? Py_True : Py_False)); }
    void null() override { put(Py_NewRef(Py_None)); }
    void json(std::string_view value) override {
        if (value == "null") return put(Py_NewRef(Py_None));
        // A whole number (an id, mostly) as json.loads reads it: an int.
        size_t digits = value.size() > 0 && value[0] == '-' ? 1 : 0;
        bool whole = value.size() > digits && value.size() < 300;
        for (size_t k = digits; whole && k < value.size(); k++) whole = value[k] >= '0' && value[k] <= '9';
        if (whole) return put(checked(PyLong_FromString(std::string(value).c_str(), nullptr, 10)));
        // Anything else (an error line, a chart the records wrote) is read
        // by json.loads itself.
        static PyObject* loads = nullptr;
        py::str text(value.data(), value.size());
        put(checked(PyObject_CallOneArg(json_function(&loads, "loads"), text.ptr())));
    }

private:
    struct Level {
        PyObject* container;  // held by its parent or by result_
        bool dict;
    };
    std::vector<Level> levels_;
    PyObject* key_ = nullptr;
    PyObject* result_ = nullptr;
    std::string scratch_;

    // Stores a new reference as the next value.
    void put(PyObject* value) {
        if (levels_.empty()) {
            Py_XDECREF(result_);
            result_ = value;
            return;
        }
        const Level& top = levels_.back();
        const int failed = top.dict ? PyDict_SetItem(top.container, key_, value) : PyList_Append(top.container, value);
        Py_DECREF(value);
        if (failed) throw py::error_already_set();
    }
    void open(PyObject* container, bool dict) {
        put(container);  // the parent (or result_) holds it from here
        levels_.push_back(Level{container, dict});
    }
};

py::object values_of(const JsonRecording& parts) {
    PythonValues values;
    parts.play(values);
    return values.take();
}

// About what a chart of the default objects records, so that its recording
// rarely grows.
constexpr size_t CHART_PARTS = 4096, CHART_TEXT_BYTES = 4096;

// How many requests a batch casts between two stretches with the lock.
constexpr size_t BATCH_CHUNK = 64;

}  // namespace

PYBIND11_MODULE(orrerium, m) {
    m.doc() =
        "Astrological and astronomical charts cast from requests.\n\n"
        "cast(request) gives the chart JSON's data of one request as a dict (with its\n"
        "'id' first); a bad request raises ValueError.  batch(requests) casts many and\n"
        "gives one dict each: the chart, or {'id', 'line', 'error'} for a bad request.\n"
        "A request is a dict such as {'date': '1971-11-19', 'time': '11:01',\n"
        "'place': 'Seattle, WA, US'} (the fields of orrerium --batch) or its JSON text.";
    m.def(
        "cast",
        [](const py::handle& request) {
            const std::string text = request_text(request);
            JsonRecording parts;
            parts.reserve(CHART_PARTS, CHART_TEXT_BYTES);
            {
                py::gil_scoped_release release;
                orrerium::batch_parts(text, 1, parts);
            }
            py::object data = values_of(parts);
            if (data.contains("error") && !data.contains("program"))
                throw py::value_error(data["error"].cast<std::string>());
            return data;
        },
        py::arg("request"), "The chart of one request as a dict; ValueError for a bad request.");
    m.def(
        "batch",
        [](const py::iterable& requests) {
            std::vector<std::string> texts;
            for (const py::handle& r : requests) texts.push_back(request_text(r));
            py::list out;
            std::vector<JsonRecording> parts(std::min(texts.size(), BATCH_CHUNK));
            for (JsonRecording& p : parts) p.reserve(CHART_PARTS, CHART_TEXT_BYTES);
            for (size_t first = 0; first < texts.size(); first += BATCH_CHUNK) {
                const size_t count = std::min(BATCH_CHUNK, texts.size() - first);
                {
                    py::gil_scoped_release release;
                    for (size_t k = 0; k < count; k++) {
                        parts[k].clear();
                        orrerium::batch_parts(texts[first + k], static_cast<int>(first + k) + 1, parts[k]);
                    }
                }
                for (size_t k = 0; k < count; k++) out.append(values_of(parts[k]));
            }
            return out;
        },
        py::arg("requests"),
        "The charts of many requests as dicts, in order; a bad request gives {'id', 'line', 'error'}.");
    m.def(
        "default_chart", [] {
            JsonRecording parts;
            {
                py::gil_scoped_release release;
                orrerium::default_chart_parts(parts);
            }
            return values_of(parts);
        },
        "The program's default chart as a dict.");
}

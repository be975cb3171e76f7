// The Python module orrerium: charts cast from requests, given back as the
// chart JSON's data (dicts, lists, numbers and strings).  A request is a
// dict with the fields of a batch request, or its JSON text.  The casts run
// without the interpreter lock.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "orrerium/orrerium.h"

namespace py = pybind11;

namespace {

std::string request_text(const py::handle& request) {
    if (py::isinstance<py::str>(request)) return request.cast<std::string>();
    if (py::isinstance<py::dict>(request))
        return py::module_::import("json").attr("dumps")(request).cast<std::string>();
    throw py::type_error("a request is a dict or a JSON text");
}

py::object data_of(const std::string& line) { return py::module_::import("json").attr("loads")(line); }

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
            std::string line;
            {
                py::gil_scoped_release release;
                line = orrerium::batch_line(text);
            }
            py::object data = data_of(line);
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
            std::vector<std::string> lines(texts.size());
            {
                py::gil_scoped_release release;
                for (size_t k = 0; k < texts.size(); k++)
                    lines[k] = orrerium::batch_line(texts[k], static_cast<int>(k) + 1);
            }
            py::list out;
            for (const std::string& line : lines) out.append(data_of(line));
            return out;
        },
        py::arg("requests"),
        "The charts of many requests as dicts, in order; a bad request gives {'id', 'line', 'error'}.");
    m.def(
        "default_chart", [] {
            std::string json;
            {
                py::gil_scoped_release release;
                json = orrerium::default_chart().json;
            }
            return data_of(json);
        },
        "The program's default chart as a dict.");
}

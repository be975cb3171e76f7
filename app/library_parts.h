// The library's results as parts rather than lines, for callers that build
// values of their own from them (the Python module): the members and
// values batch_line would write, played into a JSON receiver.  Errors and
// the charts the records make themselves come as the line's JSON text
// (one JsonSink::json value); the rest as the chart's parts.  Safe from
// several threads at once, as batch_line is.
#pragma once

#include <string>

class JsonSink;

namespace orrerium {

// What batch_line(request, line) gives, as parts.
void batch_parts(const std::string& request, int line, JsonSink& sink);

// The default chart's JSON (what default_chart().json holds), as parts.
void default_chart_parts(JsonSink& sink);

}  // namespace orrerium

# Reads the benchmarks' results, then the list of figures, and prints the table. A figure is a result divided by
# further results or numbers, or results added and taken away. A goal is a bound (<= or >=), or "within" a distance
# of 0 either way. The benchmarks named in byHand (given with -v, separated by commas) are run by hand: a figure that
# wants one of them when it has not been run is shown as not run.

function measured(name,    benchmark) {
  if (name !~ /:/) return name
  if (name in results) return results[name]
  benchmark = substr(name, 1, index(name, ":") - 1)
  if (("," byHand ",") ~ ("," benchmark ",")) {
    notRun = 1
    return 1
  }
  print "no benchmark gave " name > "/dev/stderr"
  failed = 1
  return 1
}

function verdict(value, goal,    bound) {
  if (split(goal, bound, " ") != 2) return ""
  if (bound[1] == "within") return (value <= bound[2] + 0 && value >= -bound[2]) ? "met" : "**missed**"
  return (bound[1] == "<=" ? value <= bound[2] + 0 : value >= bound[2] + 0) ? "met" : "**missed**"
}

BEGIN { print "| figure | measured | goal | |\n|---|---|---|---|" }

FILENAME ~ /json$/ {
  if (split($0, quoted, "\"") < 3) next
  if (quoted[2] == "name") {
    benchmark = quoted[4]
    sub(/\/(iterations|min_time):.*/, "", benchmark)
  }
  results[benchmark ":" quoted[2]] = substr(quoted[3], 2) + 0
  next
}

/^[^#]/ {
  split($0, cell, / *\| */)
  notRun = 0
  if (cell[2] ~ / [-+] /) {
    terms = split(cell[2], term, " ")
    value = measured(term[1])
    for (i = 2; i < terms; i += 2) value += (term[i] == "-" ? -1 : 1) * measured(term[i + 1])
  } else {
    terms = split(cell[2], term, " / ")
    value = measured(term[1])
    for (i = 2; i <= terms; i++) value /= measured(term[i])
  }
  if (notRun) printf "| %s | not run | %s | |\n", cell[1], cell[3]
  else printf "| %s | %s | %s | %s |\n", cell[1], sprintf(value >= 100 ? "%.0f" : "%.3g", value), cell[3], verdict(value, cell[3])
}

END { exit failed }

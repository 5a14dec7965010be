# Reads the benchmarks' results, then the list of figures, and prints the table. A figure is a result divided by
# further results or numbers, or one result less another.

function measured(name) {
  if (name !~ /:/) return name
  if (name in results) return results[name]
  print "no benchmark gave " name > "/dev/stderr"
  failed = 1
  return 1
}

function verdict(value, goal,    bound) {
  if (split(goal, bound, " ") != 2) return ""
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
  if (split(cell[2], difference, " - ") == 2) {
    value = measured(difference[1]) - measured(difference[2])
  } else {
    terms = split(cell[2], term, " / ")
    value = measured(term[1])
    for (i = 2; i <= terms; i++) value /= measured(term[i])
  }
  printf "| %s | %s | %s | %s |\n", cell[1], sprintf(value >= 100 ? "%.0f" : "%.3g", value), cell[3], verdict(value, cell[3])
}

END { exit failed }

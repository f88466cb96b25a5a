// Checks style sheets against the CSS grammar
// (csstree-validator): unknown properties, values a property does not take
// and syntax errors all count.
//
//   node check_css.mjs <file.css>...
//
// Prints one line per problem and exits 1 when there was any.

import { validate } from 'csstree-validator';
import fs from 'node:fs';

let problems = 0;
for (const file of process.argv.slice(2)) {
  const errors = validate(fs.readFileSync(file, 'utf8'), file);
  for (const e of errors) {
    problems++;
    console.log(`${file}:${e.line ?? '?'}:${e.column ?? '?'}: ${e.message}`);
  }
}
process.exit(problems === 0 ? 0 : 1);

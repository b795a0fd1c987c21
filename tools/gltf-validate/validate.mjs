// Validates every .gltf and .glb under a folder with the Khronos glTF validator.
// Prints each file's errors (and a count of warnings) and exits 1 when any file has an error.
import { readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import validator from 'gltf-validator';

async function findModels(folder) {
  const entries = await readdir(folder, { withFileTypes: true });
  entries.sort((a, b) => a.name.localeCompare(b.name));
  const found = [];
  for (const entry of entries) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await findModels(full)));
    else if (/\.(gltf|glb)$/i.test(entry.name)) found.push(full);
  }
  return found;
}

async function validateFile(file) {
  const data = new Uint8Array(await readFile(file));
  const report = await validator.validateBytes(data, {
    uri: path.basename(file),
    maxIssues: 0,
    externalResourceFunction: (uri) =>
      readFile(path.join(path.dirname(file), decodeURIComponent(uri))).then((b) => new Uint8Array(b)),
  });
  const { numErrors, numWarnings, messages } = report.issues;
  console.log(`${file}: ${numErrors} errors, ${numWarnings} warnings`);
  for (const message of messages.filter((m) => m.severity === 0)) {
    console.log(`  ${message.code} ${message.pointer ?? ''}: ${message.message}`);
  }
  return numErrors;
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node validate.mjs FOLDER');
  process.exit(2);
}
const files = await findModels(folder);
if (files.length === 0) {
  console.error(`no .gltf or .glb under ${folder}`);
  process.exit(1);
}
let failed = 0;
for (const file of files) {
  if ((await validateFile(file)) > 0) failed += 1;
}
console.log(`${files.length - failed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
